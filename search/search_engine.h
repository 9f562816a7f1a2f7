// Finding one occurrence of a find text in a NUL-terminated snapshot of a
// document: plain, wildcard or regular-expression matching, forwards or
// backwards, with the case rule and the whole-word filter; and expanding a
// replacement template for the occurrence found.
#pragma once

#include <string>

#include "search/regexp.h"

class SearchProgress;

// The part of the text a search may still report a match in; updated in place.
struct SearchRange {
    int low, high;
};

// Search flags.
enum : int {
    srDown = 0x01,
    srWholeWord = 0x02,
    srMatchCase = 0x04,
    srRegexp = 0x08,
    srWildcard = 0x10,
    srReplaceAll = 0x100,
};

// The regexpCompile flags a search with these flags uses.
int searchRegexpFlags(int flags);

// The match position, or -1. Forward (srDown) the search runs from range.low
// and a match must start before range.high; on success low holds the match
// position, on failure low equals high. Backward it runs from range.high
// downwards and a match must start after range.low; on success high holds
// the match position, on failure high is below low. `regexp` is the compiled
// find text when srRegexp is set. A match may have length 0, but no match
// starts at the end of the text (its NUL).
int searchText(const char *pattern, int flags, const char *text, SearchRange &range, Regexp *regexp, int &matchLength);
// The same in a text whose NUL is known to stand at textLength: repeated
// searches through a large text then cost only the part each one scans. A
// progress, when given, is told the work done; once it stops the search,
// the answer is -1 and the range is no guide.
int searchText(const char *pattern, int flags, const char *text, int textLength, SearchRange &range, Regexp *regexp,
               int &matchLength, SearchProgress *progress = nullptr);

// The text that replaces the occurrence last found in `text` (at most 999
// characters). With srRegexp, \d inserts what group d of that match covered
// (at most 255 characters), \x inserts x and a trailing backslash is dropped.
// `text` must be the text that `regexp` last searched.
std::string expandReplacement(const char *replacement, const char *text, int flags, const Regexp *regexp);
// The most characters expandReplacement can give for this replacement,
// whatever the match.
int longestExpansion(const char *replacement, int flags);
