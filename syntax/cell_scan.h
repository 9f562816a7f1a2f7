// Scanning document cells eight at a time: the cells are read as one
// vector of bytes, characters and colours alternating, and a test answers
// for every byte at once. The scans use it to pass over cells that cannot
// matter and leave the cells that may to the plain loops.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <algorithm>
#include <array>

#include "syntax/keywords.h"
#include "syntax/text_cell.h"

namespace cellscan {

// Sixteen bytes: eight cells. The compiler maps the operations on it to
// the machine's vector instructions, or to plain ones where it has none.
using Lanes = unsigned char __attribute__((vector_size(16)));
inline constexpr int step = 8;

// Sixteen bytes from any byte of the cells (from a colour byte, the colours
// fall in the character places).
inline Lanes loadBytes(const unsigned char *bytes) {
    Lanes v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}
inline Lanes load(const TextCell *cells) { return loadBytes(reinterpret_cast<const unsigned char *>(cells)); }

inline Lanes splat(unsigned char c) {
    Lanes v;
    std::memset(&v, c, sizeof v);
    return v;
}

// 0xFF in the character bytes and 0 in the colour bytes (or the reverse):
// a cell's character is its first byte.
inline constexpr Lanes characterBytes() {
    return Lanes{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
}
inline constexpr Lanes colourBytes() { return ~characterBytes(); }

// A comparison's result (all ones where true) as bytes.
template<class Comparison>
Lanes bytes(Comparison c) {
    return reinterpret_cast<Lanes &>(c);
}

// The first cell with a nonzero byte in v (step when there is none).
inline int firstCell(Lanes v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t words[2];
        std::memcpy(words, &v, sizeof words);
        if (words[0] != 0)
            return std::countr_zero(words[0]) / 16;  // 16 bits to a cell
        return words[1] != 0 ? step / 2 + std::countr_zero(words[1]) / 16 : step;
    } else {
        unsigned char b[sizeof(Lanes)];
        std::memcpy(b, &v, sizeof b);
        for (int i = 0; i < static_cast<int>(sizeof b); ++i)
            if (b[i] != 0)
                return i / 2;
        return step;
    }
}

// One bit per cell, cell i in bit i, for a v whose character bytes are
// 0x00 or 0xFF and whose colour bytes are 0.
inline unsigned cellBits(Lanes v) {
    if constexpr (std::endian::native == std::endian::little) {
        // Bit 0 of bytes 0, 2, 4 and 6 of a word gathered into bits 48 to 51.
        constexpr std::uint64_t lowBits = 0x0001000100010001ULL;
        constexpr std::uint64_t gather = (1ULL << 48) | (1ULL << 33) | (1ULL << 18) | (1ULL << 3);
        std::uint64_t words[2];
        std::memcpy(words, &v, sizeof words);
        const auto four = [](std::uint64_t w) { return static_cast<unsigned>(((w & lowBits) * gather) >> 48) & 15; };
        return four(words[0]) | four(words[1]) << 4;
    } else {
        unsigned char b[sizeof(Lanes)];
        std::memcpy(b, &v, sizeof b);
        unsigned bits = 0;
        for (int i = 0; i < step; ++i)
            bits |= (b[2 * i] != 0 ? 1u : 0u) << i;
        return bits;
    }
}

// The last cell with a nonzero byte in v (-1 when there is none).
inline int lastCell(Lanes v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t words[2];
        std::memcpy(words, &v, sizeof words);
        if (words[1] != 0)
            return step / 2 + (63 - std::countl_zero(words[1])) / 16;
        return words[0] != 0 ? (63 - std::countl_zero(words[0])) / 16 : -1;
    } else {
        unsigned char b[sizeof(Lanes)];
        std::memcpy(b, &v, sizeof b);
        for (int i = static_cast<int>(sizeof b) - 1; i >= 0; --i)
            if (b[i] != 0)
                return i / 2;
        return -1;
    }
}

inline bool any(Lanes v) {
    unsigned long long words[2];
    std::memcpy(words, &v, sizeof words);
    return (words[0] | words[1]) != 0;
}

// isWordChar as a table, for the loops that test every character of a word.
inline constexpr auto wordChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = isWordChar(static_cast<unsigned char>(c));
    return table;
}();

// Where v's bytes are letters or '_', or word characters.
inline Lanes identifierStartBytes(Lanes v) {
    return bytes(static_cast<Lanes>((v | splat(0x20)) - splat('a')) < splat(26)) | bytes(v == splat('_'));
}
inline Lanes wordBytes(Lanes v) {
    return identifierStartBytes(v) | bytes(static_cast<Lanes>(v - splat('0')) < splat(10));
}

// The first cell from p on whose character is not a word character, tested
// eight at a time before end and one by one after it.
inline int pastWord(const TextCell *text, int p, int end) {
    const Lanes characters = characterBytes();
    for (; p + step <= end; p += step)
        if (const Lanes hits = characters & ~wordBytes(load(text + p)); any(hits))
            return p + firstCell(hits);
    while (wordChars[text[p].ch])
        ++p;
    return p;
}

// The first cell in [from, to) whose character is c, or to (from when to is
// before it).
inline int findChar(const TextCell *text, int from, int to, unsigned char c) {
    const Lanes characters = characterBytes(), wanted = splat(c);
    int i = from;
    for (; i + step <= to; i += step)
        if (const Lanes hits = characters & bytes(load(text + i) == wanted); any(hits))
            return i + firstCell(hits);
    while (i < to && text[i].ch != c)
        ++i;
    return std::max(i, from);
}

// The first cell in [from, to) whose character is a and the next one's b,
// or to (from when to is before it). The cell at to is read.
inline int findPair(const TextCell *text, int from, int to, unsigned char a, unsigned char b) {
    const Lanes characters = characterBytes(), first = splat(a), second = splat(b);
    int i = from;
    for (; i + step <= to; i += step)
        if (const Lanes hits = characters & bytes(load(text + i) == first) & bytes(load(text + i + 1) == second);
            any(hits))
            return i + firstCell(hits);
    while (i < to && !(text[i].ch == a && text[i + 1].ch == b))
        ++i;
    return std::max(i, from);
}

// The start of the line holding p: the cell after the last line end before
// p, or `from` when the line starts before it (0 by default). Eight cells at
// a time back from p.
inline int lineStartAt(const TextCell *text, int p, int from = 0) {
    const Lanes characters = characterBytes(), feed = splat('\n');
    for (; p - step >= from; p -= step)
        if (const Lanes hits = characters & bytes(load(text + p - step) == feed); any(hits))
            return p - step + lastCell(hits) + 1;
    while (p > from && text[p - 1].ch != '\n')
        --p;
    return std::max(p, from);
}

// The line end of the line holding p, or the terminator when it is the last.
inline int lineEndAt(const TextCell *text, int p) {
    while (text[p].ch != 0 && text[p].ch != '\n')
        ++p;
    return p;
}

}  // namespace cellscan
