// Bracket matching after a key on a 100 MB text: a '(' at the top whose
// partner is missing walks until the walk limit gives up, beside a partner
// found a few lines on; a memchr over the limit's bytes is the yardstick.
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "editor/block_commands.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"

namespace {
constexpr std::size_t textSize = 100u << 20;

EDITDATA &viewOn(bool closed) {
    static std::string text;
    static EDITDATA *views[2] = {nullptr, nullptr};
    EDITDATA *&view = views[closed ? 1 : 0];
    if (view == nullptr) {
        std::string line = "    x = f(a, \"b)\", c[1]);\n";
        text = closed ? "(\n" + line + ")\n" : "(\n";
        while (text.size() < textSize)
            text += line;
        view = new EDITDATA(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr);  // lives for the run
        view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        view->anchor = view->caret = 1;
    }
    return *view;
}

// Argument 0: the partner is missing; 1: it stands two lines on.
void matchFromTheTop(benchmark::State &state) {
    settings.setMatchParenthesis(true);
    EDITDATA &view = viewOn(state.range(0) != 0);
    for (auto _ : state) {
        view.bracketMark[1] = 0;
        matchBracket(&view);
        benchmark::DoNotOptimize(view.bracketMark[1]);
    }
}
BENCHMARK(matchFromTheTop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void memchrOverTheLimit(benchmark::State &state) {
    std::string bytes(bracketWalkLimit, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(bytes.data(), ')', bytes.size()));
}
BENCHMARK(memchrOverTheLimit)->Unit(benchmark::kMillisecond);
}  // namespace
