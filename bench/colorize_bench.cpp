// Colouring speed over about 100 MB of C: the system headers concatenated
// (repeated as needed), and the same for Python (the system's Python library)
// and shell (the system's shell scripts). The whole text is coloured the way
// a loaded file is, beside a memchr pass over the same bytes as the
// yardstick; recolouring after a typed character is measured on the same text.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "syntax/colorize.h"
#include "syntax/languages.h"
#include "syntax/text_cell.h"

namespace {

constexpr std::size_t textSize = 100u << 20;
constexpr int background = 15;

// The regular files under the folders that pass the test, in name order.
std::vector<std::string> filesUnder(std::initializer_list<const char *> roots,
                                    const std::function<bool(const std::filesystem::path &)> &wanted) {
    std::vector<std::string> files;
    for (const char *root : roots) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error) && wanted(it->path()))
                files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The files one after another, repeated up to textSize, without NUL and CR.
std::string textOf(const std::vector<std::string> &files) {
    std::string all;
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
}

bool startsWith(const std::filesystem::path &path, std::string_view prefix) {
    std::ifstream in(path, std::ios::binary);
    std::string head(prefix.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in && head == prefix;
}

const std::string &headerText() {
    static const std::string text =
        textOf(filesUnder({"/usr/include"}, [](const auto &path) { return path.extension() == ".h"; }));
    return text;
}

const std::string &pythonText() {
    static const std::string text =
        textOf(filesUnder({"/usr/lib/python3"}, [](const auto &path) { return path.extension() == ".py"; }));
    return text;
}

// Scripts by ending or by their first line.
const std::string &shellText() {
    static const std::string text =
        textOf(filesUnder({"/usr/bin", "/usr/sbin", "/usr/share", "/usr/lib", "/etc"}, [](const auto &path) {
            return path.extension() == ".sh" || startsWith(path, "#!/bin/sh") || startsWith(path, "#!/bin/bash");
        }));
    return text;
}

std::vector<TextCell> cellsOf(const std::string &text) {
    std::vector<TextCell> cells(text.size() + 1, TextCell{0, static_cast<unsigned char>(background * 16)});
    for (std::size_t i = 0; i < text.size(); ++i)
        cells[i].ch = static_cast<unsigned char>(text[i]);
    return cells;
}

void colourWholeText(benchmark::State &state, const std::string &text, int language) {
    if (text.empty()) {
        state.SkipWithError("no text to colour on this system");
        return;
    }
    std::vector<TextCell> cells = cellsOf(text);
    const int length = static_cast<int>(text.size());
    for (auto _ : state) {
        colorizeRange(cells.data(), 0, length, language, background);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}

void BM_ColorizeWholeText(benchmark::State &state) { colourWholeText(state, headerText(), langC); }
BENCHMARK(BM_ColorizeWholeText)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ColorizeWholePython(benchmark::State &state) { colourWholeText(state, pythonText(), langPython); }
BENCHMARK(BM_ColorizeWholePython)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ColorizeWholeShell(benchmark::State &state) { colourWholeText(state, shellText(), langShell); }
BENCHMARK(BM_ColorizeWholeShell)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_MemchrSameText(benchmark::State &state) {
    const std::string &text = headerText();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(text.data(), '\x01', text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemchrSameText)->Unit(benchmark::kMillisecond);

// The lines around a typed character, at random places of the coloured text.
void recolourAfterTypedCharacter(benchmark::State &state, const std::string &text, int language) {
    if (text.empty()) {
        state.SkipWithError("no text to colour on this system");
        return;
    }
    std::vector<TextCell> cells = cellsOf(text);
    const int length = static_cast<int>(text.size());
    colorizeRange(cells.data(), 0, length, language, background);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, length);
    for (auto _ : state) {
        int anchor = position(random);
        colorizeRange(cells.data(), anchor, anchor, language, background);
        benchmark::DoNotOptimize(cells.data());
    }
}

void BM_RecolourAfterTypedCharacter(benchmark::State &state) {
    recolourAfterTypedCharacter(state, headerText(), langC);
}
BENCHMARK(BM_RecolourAfterTypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_RecolourAfterTypedCharacterPython(benchmark::State &state) {
    recolourAfterTypedCharacter(state, pythonText(), langPython);
}
BENCHMARK(BM_RecolourAfterTypedCharacterPython)->Unit(benchmark::kMicrosecond);

}  // namespace
