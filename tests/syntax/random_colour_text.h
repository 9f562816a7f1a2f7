// Random texts for the colouring tests: mostly plain lines, with comments
// and literals that run over a few line ends, and stray openers, closers and
// backslashes among them.
#pragma once

#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "syntax/language_descriptions.h"

struct PiecePair {
    std::string open, close;
    bool overLines;  // line ends may come between them
};

// Openers with their closers, of one language or another.
inline const PiecePair mixedPairs[] = {
    {"/*", "*/", true},      {"\"", "\"", true},         {"'", "'", true},   {"`", "`", true},
    {"\"\"\"", "\"\"\"", true}, {"'''", "'''", true},  {"#[[", "]]", true}, {"r#\"", "\"#", true},
    {"r\"", "\"", true},     {"/* /*", "*/ */", true},
};
// What may open, close or carry on something, or look like it.
inline const char *const strayPieces[] = {
    "/*", "*/", "//", "#", ";", "\"", "'", "`", "\\", "\\\n", "[s]", "$(a \"#\")", "@d", "'x'", "--", "+",
    "diff ", "/*/", "\\\\", "'''",
};
inline const char *const words[] = {"int ", "x ", "return ", "def ", "if ", "12 ", "0x1F ", "\t", "fn ", "true "};

// The comments and literals of one language, each closed on a line of its own.
inline std::vector<PiecePair> pairsOf(const LanguageDescription &language) {
    std::vector<PiecePair> pairs;
    for (const BlockCommentRule &rule : language.blockComments)
        pairs.push_back({rule.open, std::string(rule.close) + "\n", true});
    for (const QuoteRule &rule : language.quotes)
        pairs.push_back({rule.open, std::string(rule.open) + "\n", rule.multiLine});
    return pairs;
}

// Of a hundred tokens, `paired` are a comment or literal (over 0 to 3 line
// ends where it may) and `stray` a stray piece.
inline std::string randomText(unsigned seed, size_t size, unsigned paired = 4, unsigned stray = 3,
                              std::span<const PiecePair> pairs = mixedPairs) {
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) {
        const unsigned roll = random() % 100;
        if (roll < paired && !pairs.empty()) {
            const PiecePair &pair = pairs[random() % pairs.size()];
            text += pair.open;
            for (unsigned lines = pair.overLines ? random() % 4 : 0, i = 0; i < lines; ++i)
                text += std::string(words[random() % std::size(words)]) + "\n";
            text += pair.close;
        } else if (roll < paired + stray) {
            text += strayPieces[random() % std::size(strayPieces)];
        } else if (roll < paired + stray + 22) {
            text += '\n';
        } else {
            text += words[random() % std::size(words)];
        }
    }
    return text;
}
