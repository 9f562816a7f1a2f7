// The colouring equals, cell for cell, the plain colouring it was sped up
// from: on system headers and on random texts rich in comment, literal and
// number characters, for every language, background and highlight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cells.h"
#include "colour_reference.h"
#include "syntax/languages.h"

namespace {

// The random test picks one of these per round by round % 3, so consecutive rounds cycle through
// all three.
const int languages[] = {langC, langAssembly, langResource};

struct Highlight {
    const char *text;
    int matchCase, wholeWord;
};
// No highlight, then a whole-word keyword, a letter that also appears in exponents, a directive
// prefix, a comment opener and a number prefix, so highlights overlap every kind of token.
const Highlight highlights[] = {{"", 0, 0}, {"int", 1, 1}, {"E", 0, 0}, {"#def", 0, 0}, {"/*", 1, 0}, {"0x", 0, 1}};

// Both colourings of the same cells, compared after each call.
struct Pair {
    std::vector<TextCell> fast, reference;
    explicit Pair(const std::string &text) : fast(cellsOf(text)), reference(fast) {}
    void colourRange(int start, int end, int language, int background) {
        // The end each colouring returns must match as well as the cells.
        int a = colorizeRange(fast.data(), start, end, language, background, &testHighlight);
        int b = referenceColorizeRange(reference.data(), start, end, language, background, &testHighlight);
        ASSERT_EQ(a, b);
        // An ASSERT inside a void member returns only from this member, so the calling test runs
        // on after a failure.
        ASSERT_TRUE(same()) << "range " << start << ".." << end;
    }
    void colourBlock(int start, int end, int language, int background) {
        colorizeBlock(fast.data(), start, end, language, background, &testHighlight);
        referenceColorizeBlock(reference.data(), start, end, language, background, &testHighlight);
        ASSERT_TRUE(same()) << "block " << start << ".." << end;
    }
    // Stops at the first differing cell and names its index, character and both colours, so one
    // failure does not flood the log.
    bool same() const {
        for (std::size_t i = 0; i < fast.size(); ++i)
            if (fast[i].ch != reference[i].ch || fast[i].colour != reference[i].colour) {
                ADD_FAILURE() << "cell " << i << " '" << fast[i].ch << "': " << int(fast[i].colour) << " against "
                              << int(reference[i].colour);
                return false;
            }
        return true;
    }
    // The vector holds a terminator cell after the text, which is not counted: for "int" it has 4
    // cells and length is 3.
    int length() const { return static_cast<int>(fast.size()) - 1; }
};

std::string randomText(std::mt19937 &random, int length) {
    // Repeated slashes, stars and line ends make comment openers, closers and line breaks
    // frequent; quotes, a backslash, digits and exponent letters cover literals and numbers.
    static const std::string alphabet = "/*/*'\"\\\n\n\n  \t#;$%0123xXeE.+-abcintdefine_vLuf{}()";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    return text;
}

// Headers are appended in order until the limit is reached; a header that cannot be opened adds
// nothing, and if none opens the text is empty.
std::string headerText(std::size_t limit) {
    std::string all;
    for (const char *name : {"/usr/include/stdio.h", "/usr/include/stdlib.h", "/usr/include/string.h",
                             "/usr/include/x86_64-linux-gnu/bits/types.h", "/usr/include/ncurses.h"}) {
        std::ifstream in(name, std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (all.size() >= limit)
            break;
    }
    // The cut can fall anywhere, even inside a comment or literal, which the colouring must also
    // handle.
    all.resize(std::min(all.size(), limit));
    // A zero character ends the text for the colouring, so any NUL bytes are turned into spaces to
    // keep the whole text in play.
    for (char &c : all)
        if (c == 0)
            c = ' ';
    return all;
}

}  // namespace

TEST(ColorizeReference, SystemHeadersWholeAndInSteps) {
    const std::string text = headerText(400000);
    if (text.empty())
        GTEST_SKIP() << "no C headers under /usr/include";
    for (int language : languages)
        for (const Highlight &h : highlights) {
            SCOPED_TRACE(std::string("language ") + std::to_string(language) + ", highlight " + h.text);
            HighlightScope scope(h.text, h.matchCase, h.wholeWord);
            Pair whole(text);
            whole.colourRange(0, whole.length(), language, 15);
            Pair steps(text);  // as the lazy colouring goes ahead in steps
            // With 400000 cells the last block starts at 395950 and would end at 403869; the block
            // colouring must hold it at the terminator.
            for (int at = 0; at < steps.length(); at += 7919)
                steps.colourBlock(at, at + 7919, language, 8);
        }
}

TEST(ColorizeReference, RandomTextsAndEdits) {
    // A fixed seed makes every round repeat exactly, so a failing round can be traced again.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const int language = languages[round % 3];
        // The highlight changes every three rounds, so each highlight meets each language and the
        // pattern repeats every 18 rounds.
        const Highlight &h = highlights[(round / 3) % std::size(highlights)];
        HighlightScope scope(h.text, h.matchCase, h.wholeWord);
        const int background = round % 2 ? 15 : 8;
        // Lengths run from 0 to 299; an empty text holds only the terminator, and the edit loop is
        // then skipped.
        const std::string text = randomText(random, static_cast<int>(random() % 300));
        SCOPED_TRACE("round " + std::to_string(round) + ": " + text);
        Pair pair(text);
        pair.colourRange(0, pair.length(), language, background);
        // Edits recoloured as the editor does: characters changed in both, then the range.
        for (int edit = 0; edit < 5 && pair.length() > 0; ++edit) {
            const int at = static_cast<int>(random() % static_cast<unsigned>(pair.length()));
            const std::string typed = randomText(random, 1);
            // The same character is written into both copies with its old colour left in place, as
            // typing does before recolouring.
            pair.fast[at].ch = pair.reference[at].ch = static_cast<unsigned char>(typed[0]);
            // The range runs 1 to 20 cells from the edit and may reach past the text.
            pair.colourRange(at, at + 1 + static_cast<int>(random() % 20), language, background);
        }
        // from can equal length, so a block may start at the terminator and run up to 399 cells
        // beyond it.
        const int from = static_cast<int>(random() % (pair.length() + 1));
        Pair block(text);
        block.colourBlock(from, from + static_cast<int>(random() % 400), language, background);
    }
}
