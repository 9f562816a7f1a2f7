// Search throughput over a large source-like text, beside memmem over the
// same text. The text size in megabytes comes from PENNIX_SEARCH_BENCH_MB
// (default 100).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "search/search_engine.h"

namespace {

constexpr const char *tailNeedle = "zebraquux";  // only at the very end
constexpr const char *headNeedle = "quuxzebra";  // only at the very start
// The only text that "foo[0-9]+" matches, since "food", "foot" and "Foo" start like it but never
// go on with a digit; a forward regexp search therefore crosses the whole text.
constexpr const char *tailRegexpMatch = "foo12345";

const std::string &benchText() {
    // Built once, on the first call, and shared by every benchmark, so the generation time stays
    // out of the timed loops.
    static const std::string text = [] {
        const char *env = std::getenv("PENNIX_SEARCH_BENCH_MB");
        // An unset, zero, negative or unreadable value gives 100 MB.
        size_t megabytes = env && std::atoi(env) > 0 ? static_cast<size_t>(std::atoi(env)) : 100;
        size_t size = megabytes << 20;
        static const char *const words[] = {"int",  "return", "for",   "food",   "foot",  "fork",    "while", "if",
                                            "else", "value",  "index", "buffer", "size",  "struct",  "const", "char",
                                            "the",  "of",     "Foo",   "count",  "{",     "}",       "(i)",   "=",
                                            "+=",   ";",      "42",    "0x1f",   "break", "function"};
        // A fixed seed gives the same text on every run, so figures from separate runs can be
        // compared.
        std::mt19937 rng(12345);
        std::uniform_int_distribution<size_t> pick(0, sizeof words / sizeof *words - 1);
        std::string t = std::string(" ") + headNeedle + "\n";
        t.reserve(size + 64);
        size_t lineStart = t.size();
        // The loop stops only after passing size, so the text overshoots by at most one word and
        // its separator; with the tail, that stays within the 64 reserved bytes.
        while (t.size() < size) {
            t += words[pick(rng)];
            // A line ends after the first word that takes it past 60 characters; for example, a
            // line at 58 that gains "return" ends at 64.
            if (t.size() - lineStart > 60) {
                t += '\n';
                lineStart = t.size();
            } else {
                t += ' ';
            }
        }
        t += std::string(" ") + tailRegexpMatch + " " + tailNeedle;
        return t;
    }();
    return text;
}

// Throughput counts the whole text on each iteration, because every needle lies at the far end
// from where its search starts.
void report(benchmark::State &state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(benchText().size()));
}

// memmem is the baseline: a forward, case-sensitive scan for the same tail needle.
void BM_Memmem(benchmark::State &state) {
    const std::string &t = benchText();
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(t.data(), t.size(), tailNeedle, strlen(tailNeedle)));
    report(state);
}

void plainSearch(benchmark::State &state, const char *needle, int flags) {
    const std::string &t = benchText();
    int length = 0;
    for (auto _ : state) {
        SearchRange range{0, static_cast<int>(t.size())};
        int p = searchText(needle, flags, t.c_str(), range, nullptr, length);
        // A search that finds nothing marks the benchmark as failed instead of timing a search
        // that ended early.
        if (p < 0)
            state.SkipWithError("no match");
        benchmark::DoNotOptimize(p);
    }
    report(state);
}

void BM_PlainForwardMatchCase(benchmark::State &state) { plainSearch(state, tailNeedle, srDown | srMatchCase); }
void BM_PlainForwardIgnoreCase(benchmark::State &state) { plainSearch(state, tailNeedle, srDown); }
// Without srDown these searches run backward, so headNeedle, at the start, sits at the far end.
void BM_PlainBackwardMatchCase(benchmark::State &state) { plainSearch(state, headNeedle, srMatchCase); }
void BM_PlainBackwardIgnoreCase(benchmark::State &state) { plainSearch(state, headNeedle, 0); }
void BM_WildcardForward(benchmark::State &state) { plainSearch(state, "zebra*x", srDown | srWildcard); }

void regexpSearch(benchmark::State &state, int flags) {
    const std::string &t = benchText();
    const char *pattern = "foo[0-9]+";
    // Compiled once outside the loop, so only the search is timed; searchText gets both the
    // pattern and this compiled form.
    Regexp *re = regexpCompile(pattern, searchRegexpFlags(flags), nullptr);
    int length = 0;
    for (auto _ : state) {
        SearchRange range{0, static_cast<int>(t.size())};
        int p = searchText(pattern, flags, t.c_str(), range, re, length);
        if (p < 0)
            state.SkipWithError("no match");
        benchmark::DoNotOptimize(p);
    }
    regexpFree(re);
    report(state);
}

void BM_RegexpForwardMatchCase(benchmark::State &state) { regexpSearch(state, srDown | srRegexp | srMatchCase); }
void BM_RegexpForwardIgnoreCase(benchmark::State &state) { regexpSearch(state, srDown | srRegexp); }

}  // namespace

BENCHMARK(BM_Memmem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainForwardMatchCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainForwardIgnoreCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBackwardMatchCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBackwardIgnoreCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildcardForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpForwardMatchCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpForwardIgnoreCase)->Unit(benchmark::kMillisecond);
