// Character classes and case folding of plain ASCII: bytes from 128 up are
// never letters and never change case, whatever the locale.
#pragma once

namespace ascii {

constexpr bool isLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool isAlnum(unsigned char c) { return isLetter(c) || isDigit(c); }
// Letters, digits and '_': what identifiers are made of.
constexpr bool isIdentChar(unsigned char c) { return isAlnum(c) || c == '_'; }
constexpr unsigned char toUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
constexpr unsigned char toLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace ascii
