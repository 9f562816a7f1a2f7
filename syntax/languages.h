// Language codes of a document and the choice of language by file name.
#pragma once

// Stored in a document's language field; every language-specific rule of the
// colouring is chosen by this code.
inline constexpr int langNone = 0;      // no colouring
inline constexpr int langAssembly = 1;  // x86 assembly with NASM-style directives
inline constexpr int langC = 2;         // C and C++ sources and headers
inline constexpr int langResource = 3;  // resource scripts

// The language for a file name, by its ending (letters compared without case);
// 0 for a null name or an unknown ending.
int languageFromName(const char *name);
