// Fast scanning of a NUL-terminated text, shared by the search engine and the
// regular-expression engine. Positions are indexes into the text; `n` is the
// index of its terminating NUL, so every position up to n may be read.
#pragma once

namespace textscan {

inline bool isAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline unsigned char toUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
inline unsigned char toLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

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
