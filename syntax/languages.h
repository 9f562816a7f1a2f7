// Language codes of a document and the choice of language by file name and
// by a "#!" first line.
#pragma once

#include "syntax/text_cell.h"

// Stored in a document's language field; every language-specific rule of the
// colouring is chosen by this code.
inline constexpr int langNone = 0;      // no colouring
inline constexpr int langAssembly = 1;  // x86 assembly with NASM-style directives
inline constexpr int langC = 2;         // C and C++ sources and headers
inline constexpr int langResource = 3;  // resource scripts
inline constexpr int langShell = 4;
inline constexpr int langPython = 5;
inline constexpr int langMakefile = 6;
inline constexpr int langCMake = 7;
inline constexpr int langJavaScript = 8;  // and TypeScript
inline constexpr int langJava = 9;
inline constexpr int langGo = 10;
inline constexpr int langRust = 11;
inline constexpr int langJson = 12;
inline constexpr int langYaml = 13;
inline constexpr int langIni = 14;  // TOML, INI and configuration files
inline constexpr int langPatch = 15;
inline constexpr int languageCount = 16;

// The language for a file name: a whole file name (case significant) or an
// ending (letters compared without case), the first match in the order of
// the language descriptions; 0 for a null name or an unknown name.
int languageFromName(const char *name);

// The language a "#!" first line names (its interpreter, through env too),
// or 0. text ends with a terminator cell.
int languageFromFirstLine(const TextCell *text);

// The name decides; a name that gives no language leaves it to the first
// line. text may be null.
int languageOf(const char *name, const TextCell *text);

// The marker the comment command puts before a line: the language's first
// line comment marker, "//" for a language without one and for langNone.
const char *lineCommentMarker(int language);
