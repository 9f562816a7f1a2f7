/*
 * Scans a NUL-terminated byte text for a fixed pattern, forward or backward, or for either of two
 * bytes, and checks a pattern at one position, with ASCII case optionally ignored. Forward and
 * backward scans filter candidates by the pattern's first byte through a ByteProbe and then
 * confirm them with a full compare. With SSE2 the forward scans test sixteen positions per step,
 * the forward pattern scan also probing the last byte, and a scalar loop finishes the remaining
 * positions. No state is kept between calls.
 */
#include "search/text_scan.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textscan {

namespace {

// A byte of the pattern as a (mask, value) pair: a text byte b equals it when
// (b | mask) == value. Without case, a letter matches both of its forms.
struct ByteProbe {
    unsigned char mask, value;
};

// Example: without case, 'q' and 'Q' both give {0x20, 'q'}, and a text byte of 'Q' or'q' ORed with
// 0x20 equals 'q', so both forms pass. A digit gets mask 0 and must match exactly.
ByteProbe probeFor(unsigned char c, bool matchCase) {
    if (!matchCase && isAsciiLetter(c))
        return {0x20, static_cast<unsigned char>(c | 0x20)};
    return {0, c};
}

// Compares exactly m bytes with no NUL check, so callers keep both ranges inside their texts. With
// case it is one memcmp; without case each byte goes through toUpper.
bool equalBytes(const unsigned char *a, const unsigned char *b, int m, bool matchCase) {
    if (matchCase)
        return std::memcmp(a, b, static_cast<size_t>(m)) == 0;
    for (int i = 0; i < m; ++i)
        if (toUpper(a[i]) != toUpper(b[i]))
            return false;
    return true;
}

}  // namespace

bool matchesAt(const char *text, int pos, const char *pattern, int m, bool matchCase) {
    const auto *t = reinterpret_cast<const unsigned char *>(text) + pos;
    const auto *p = reinterpret_cast<const unsigned char *>(pattern);
    // Byte by byte so a shorter text stops the compare at its NUL.
    if (matchCase) {
        for (int i = 0; i < m; ++i)
            if (t[i] != p[i])
                return false;
    } else {
        for (int i = 0; i < m; ++i)
            if (toUpper(t[i]) != toUpper(p[i]))
                return false;
    }
    return true;
}

int findForward(const char *text, int from, int last, const char *pattern, int m, bool matchCase) {
    const auto *t = reinterpret_cast<const unsigned char *>(text);
    const auto *p = reinterpret_cast<const unsigned char *>(pattern);
    const ByteProbe first = probeFor(p[0], matchCase);
    // Probes the last pattern byte; for m == 1 this is the same byte as first.
    const ByteProbe tail = probeFor(p[m - 1], matchCase);
    ptrdiff_t q = from;
#if defined(__SSE2__)
    // Test 16 candidates at once on their first and last byte; only those that
    // pass both are compared in full. Every load stays below last + m <= n.
    const __m128i firstMask = _mm_set1_epi8(static_cast<char>(first.mask));
    const __m128i firstValue = _mm_set1_epi8(static_cast<char>(first.value));
    const __m128i tailMask = _mm_set1_epi8(static_cast<char>(tail.mask));
    const __m128i tailValue = _mm_set1_epi8(static_cast<char>(tail.value));
    // A block runs only while all 16 start positions q ... q+15 are at or below last; the
    // remainder falls to the scalar loop below.
    for (; q + 15 <= last; q += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + q));
        // Lane for lane, b holds the byte where each candidate's pattern would end.
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + q + m - 1));
        __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstMask), firstValue),
                                    _mm_cmpeq_epi8(_mm_or_si128(b, tailMask), tailValue));
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        while (bits) {
            // ctz picks the lowest set lane, the earliest candidate, and bits &= bits - 1 then
            // clears it. Example: bits 0b1010 tries q+1, then q+3.
            ptrdiff_t c = q + __builtin_ctz(bits);
            // For m <= 2 the two probes have already checked every pattern byte, so nothing is
            // left to compare; otherwise only the bytes between the first and the last are
            // compared.
            if (m <= 2 || equalBytes(t + c + 1, p + 1, m - 2, matchCase))
                return static_cast<int>(c);
            bits &= bits - 1;
        }
    }
#endif
    // Handles the leftover positions, or all of them without SSE2. Only the first byte is probed
    // here, so the compare covers the other m - 1 bytes.
    for (; q <= last; ++q) {
        if ((t[q] | first.mask) != first.value)
            continue;
        if (equalBytes(t + q + 1, p + 1, m - 1, matchCase))
            return static_cast<int>(q);
    }
    return -1;
}

int findBackward(const char *text, int first, int low, const char *pattern, int m, bool matchCase) {
    const auto *t = reinterpret_cast<const unsigned char *>(text);
    const auto *p = reinterpret_cast<const unsigned char *>(pattern);
    const ByteProbe head = probeFor(p[0], matchCase);
    // Walks down from first, so the highest occurrence is found first; this scan has no vector
    // path.
    for (ptrdiff_t q = first; q >= low; --q) {
        if ((t[q] | head.mask) != head.value)
            continue;
        if (equalBytes(t + q + 1, p + 1, m - 1, matchCase))
            return static_cast<int>(q);
    }
    return -1;
}

int findEitherByte(const char *text, int from, int last, unsigned char a, unsigned char b) {
    const auto *t = reinterpret_cast<const unsigned char *>(text);
    ptrdiff_t q = from;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(static_cast<char>(a));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    // Returns at the first block with any hit, and ctz takes its lowest lane, so the result is the
    // first qualifying position.
    for (; q + 15 <= last; q += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + q));
        unsigned bits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb))));
        if (bits)
            return static_cast<int>(q + __builtin_ctz(bits));
    }
#endif
    for (; q <= last; ++q)
        if (t[q] == a || t[q] == b)
            return static_cast<int>(q);
    return -1;
}

}  // namespace textscan
