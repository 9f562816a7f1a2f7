// Colouring speed over about 100 MB of C: the system headers concatenated
// (repeated as needed). The whole text is coloured the way a loaded file is,
// beside a memchr pass over the same bytes as the yardstick; recolouring
// after a typed character is measured on the same text.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "syntax/text_cell.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"

namespace {

constexpr std::size_t textSize = 100u << 20;
constexpr int background = 15;

const std::string &headerText() {
    static const std::string text = [] {
        std::string all;
        std::error_code error;
        std::vector<std::string> files;
        for (auto it = std::filesystem::recursive_directory_iterator("/usr/include", error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error) && it->path().extension() == ".h")
                files.push_back(it->path().string());
        std::sort(files.begin(), files.end());
        while (all.size() < textSize && !files.empty())
            for (const std::string &file : files) {
                std::ifstream in(file, std::ios::binary);
                for (std::istreambuf_iterator<char> c(in), e; c != e && all.size() < textSize; ++c)
                    if (*c != '\r' && *c != '\0')
                        all += *c;
                if (all.size() >= textSize)
                    break;
            }
        return all;
    }();
    return text;
}

std::vector<TextCell> cellsOf(const std::string &text) {
    std::vector<TextCell> cells(text.size() + 1, TextCell{0, static_cast<unsigned char>(background * 16)});
    for (std::size_t i = 0; i < text.size(); ++i)
        cells[i].ch = static_cast<unsigned char>(text[i]);
    return cells;
}

void BM_ColorizeWholeText(benchmark::State &state) {
    const std::string &text = headerText();
    std::vector<TextCell> cells = cellsOf(text);
    const int length = static_cast<int>(text.size());
    for (auto _ : state) {
        colorizeRange(cells.data(), 0, length, langC, background);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}
BENCHMARK(BM_ColorizeWholeText)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_MemchrSameText(benchmark::State &state) {
    const std::string &text = headerText();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(text.data(), '\x01', text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemchrSameText)->Unit(benchmark::kMillisecond);

// The lines around a typed character, at random places of the coloured text.
void BM_RecolourAfterTypedCharacter(benchmark::State &state) {
    const std::string &text = headerText();
    std::vector<TextCell> cells = cellsOf(text);
    const int length = static_cast<int>(text.size());
    colorizeRange(cells.data(), 0, length, langC, background);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, length);
    for (auto _ : state) {
        int anchor = position(random);
        colorizeRange(cells.data(), anchor, anchor, langC, background);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_RecolourAfterTypedCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace
