// The editor's own regular-expression engine: a pattern compiles into a
// linear list of elements that is matched element after element, greedily
// and without backtracking.
#pragma once

#include <optional>
#include <vector>

class SearchProgress;

// Compile flags.
enum : int {
    rfIgnoreCase = 1,
    rfWholeWord = 2,
    rfOperators = 4,
};

// Assertion codes: values above the range of a signed character. Bits 128 to
// 137 of a CharSet double as these assertions.
enum : int {
    raWordBoundary = 128,  // \b
    raInWord = 129,        // \B
    raWordStart = 130,     // \w
    raWordEnd = 131,       // \W
    raWordChar = 132,      // \<  (consumes a word character)
    raNonWordChar = 133,   // \>  (consumes a non-word character)
    raTextStart = 134,     // \`
    raTextEnd = 135,       // \'
    raLineStart = 136,     // ^
    raLineEnd = 137,       // $   (consumes a line break)
};

// Element kinds.
enum : int {
    rnChar = 0,
    rnAny = 1,
    rnStar = 2,
    rnPlus = 3,
    rnGroupOpen = 4,
    rnGroupClose = 5,
    rnBackref = 6,
};

// A set of byte values: value v is bit v % 8 of byte v / 8.
struct CharSet {
    unsigned char bits[32] = {};

    bool has(int v) const { return (bits[(v >> 3) & 31] >> (v & 7)) & 1; }
    void add(int v) { bits[(v >> 3) & 31] |= static_cast<unsigned char>(1u << (v & 7)); }
    void remove(int v) { bits[(v >> 3) & 31] &= static_cast<unsigned char>(~(1u << (v & 7))); }
    void unite(const CharSet &other) {
        for (int i = 0; i < 32; ++i)
            bits[i] |= other.bits[i];
    }
};

struct RegexpNode {
    int kind = rnChar;
    int value = 0;           // signed 8-bit character, assertion code, or group number; 0 for a class
    int min = -1, max = -1;  // repetition bounds; -1 when not counted
    std::optional<CharSet> set;
};

struct RegexpGroup {
    int start, end;
};

struct Regexp {
    std::vector<RegexpNode> nodes;  // the element list, in pattern order
    CharSet wordChars;
    const char *text = nullptr;  // the text of the last search
    int flags = 0;
    RegexpGroup groups[10] = {};  // spans of the last match, relative to where its search began
    int openStack[10] = {};
    int openDepth = 0;
    int groupCount = 0;
    int matchStart = 0, matchEnd = 0;  // span of the last match, relative to where its search began
    // Spans of the last match in the searched text itself (end -1: no such
    // group), which a replacement needs wherever the search began.
    RegexpGroup matchedGroups[10] = {};
    // Start positions that are known to fail as one already tried failed are
    // passed over; cleared only to check that this finds the same matches.
    bool skipKnownFailures = true;
};

// Null `wordClass` selects "[a-zA-Z0-9_]". Returns null on any error.
Regexp *regexpCompile(const char *pattern, int flags, const char *wordClass);
// Tries start positions from `from` towards `to`, both included; 1 on a match.
// textLength, when not -1, is the index of the text's NUL, which spares
// measuring the text on every call. A progress, when given, is told the work
// done; when it asks to stop, the call answers 0 at once.
//
// A pattern that begins with a repetition (after group openings only) and
// holds no back reference is not tried again at the starts its failed run
// went over: from any of them the repetition, which takes no character back,
// ends where it ended before, and the rest fails there just the same.
int regexpExec(Regexp *re, const char *text, int from, int to, int textLength = -1,
               SearchProgress *progress = nullptr);
void regexpFree(Regexp *re);
