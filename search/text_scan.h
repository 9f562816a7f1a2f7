// Fast scanning of a NUL-terminated text, shared by the search engine and the
// regular-expression engine. Positions are indexes into the text; `n` is the
// index of its terminating NUL, so every position up to n may be read.
#pragma once

#include "tv/ascii.h"

namespace textscan {

using ascii::toLower;
using ascii::toUpper;
inline bool isAsciiLetter(unsigned char c) { return ascii::isLetter(c); }

// Whether the m pattern bytes stand at `pos` (pos <= n). Without `matchCase`
// ASCII letters compare regardless of case. The text's NUL ends the compare.
bool matchesAt(const char *text, int pos, const char *pattern, int m, bool matchCase);

// The first position q with from <= q <= last where the pattern (m >= 1 bytes)
// stands, or -1. Requires 0 <= from and last + m <= n.
int findForward(const char *text, int from, int last, const char *pattern, int m, bool matchCase);

// The last position q with first >= q >= low where the pattern stands, or -1.
// Requires 0 <= low and first + m <= n.
int findBackward(const char *text, int first, int low, const char *pattern, int m, bool matchCase);

// The first position q with from <= q <= last holding byte a or byte b, or -1.
// Requires 0 <= from and last <= n.
int findEitherByte(const char *text, int from, int last, unsigned char a, unsigned char b);

}  // namespace textscan
