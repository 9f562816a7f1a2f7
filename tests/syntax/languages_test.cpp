/*
 * Checks how a file's language is chosen: languageFromName goes by the ending or the whole last
 * name of a path, languageFromFirstLine by the interpreter named on a "#!" first line, and
 * languageOf combines them, with a name that has a language outranking the first line.
 */
#include "syntax/languages.h"

#include <string>

#include <gtest/gtest.h>

#include "cells.h"

namespace {
// name is a file name or path, or, in the first-line tests, the text whose first line is read.
struct Case {
    const char *name;  // or a text
    int language;
};
}  // namespace

TEST(LanguageFromName, EndingDecidesWithoutCase) {
    // Only the last part of a path counts, so "lib.c/start.asm" is assembly; an ending alone such
    // as ".c" is enough, while "c" without its dot gives none, as does "x.cs", whose ending only
    // begins like C's.
    const Case cases[] = {
        {"Main.CPP", langC},
        {"x.H", langC},
        {"y.c", langC},
        {"x.cs", langNone},
        {"MENU.RC", langResource},
        {"boot.NAS", langAssembly},
        {"macros.inc", langAssembly},
        {"start.ASI", langAssembly},
        {"readme", langNone},
        {"", langNone},
        {"lib.c/start.asm", langAssembly},
        {"lib.asm/main.c", langC},
        {".c", langC},
        {"c", langNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(languageFromName(c.name), c.language) << c.name;
    EXPECT_EQ(languageFromName(nullptr), langNone);
}

TEST(LanguageFromName, EveryLanguageByEndingOrFileName) {
    // Makefile, makefile and GNUmakefile are each a whole name of their own, while "MAKEFILE" is
    // not; .txt gives a language only as part of CMakeLists.txt.
    const Case cases[] = {
        {"/src/x.hpp", langC},
        {"x.cc", langC},
        {"X.CXX", langC},
        {"x.c++", langC},
        {"x.hh", langC},
        {"x.hxx", langC},
        {"x.inl", langC},
        {"x.ipp", langC},
        {"x.tcc", langC},
        {"run.sh", langShell},
        {"x.BASH", langShell},
        {"x.zsh", langShell},
        {"x.ksh", langShell},
        {"a.py", langPython},
        {"a.pyw", langPython},
        {"a.pyi", langPython},
        {"/p/Makefile", langMakefile},
        {"makefile", langMakefile},
        {"GNUmakefile", langMakefile},
        {"rules.mk", langMakefile},
        {"x.MAK", langMakefile},
        {"/p/CMakeLists.txt", langCMake},
        {"x.cmake", langCMake},
        {"a.js", langJavaScript},
        {"a.mjs", langJavaScript},
        {"a.cjs", langJavaScript},
        {"a.jsx", langJavaScript},
        {"a.ts", langJavaScript},
        {"a.tsx", langJavaScript},
        {"A.java", langJava},
        {"a.go", langGo},
        {"a.rs", langRust},
        {"a.json", langJson},
        {"a.yml", langYaml},
        {"a.YAML", langYaml},
        {"Cargo.toml", langIni},
        {"a.ini", langIni},
        {"a.cfg", langIni},
        {"a.conf", langIni},
        {"a.diff", langPatch},
        {"a.patch", langPatch},
        // Whole names are whole: letter case and the rest of the name count.
        {"MAKEFILE", langNone},
        {"Makefile.old", langNone},
        {"cmakelists.txt", langNone},
        {"notes.txt", langNone},
        {"Makefile/readme", langNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(languageFromName(c.name), c.language) << c.name;
}

TEST(LanguageFromFirstLine, InterpreterNamed) {
    // env is passed over together with its -S option and a variable assignment, and a version
    // after python still counts, but a longer name such as shx does not; a line end right after
    // env leaves no interpreter.
    const Case cases[] = {
        {"#!/bin/sh\necho", langShell},
        {"#!/bin/bash -e\n", langShell},
        {"#! /usr/bin/zsh", langShell},
        {"#!/bin/ksh", langShell},
        {"#!/bin/dash", langShell},
        {"#!/usr/bin/env bash\n", langShell},
        {"#!/usr/bin/python3\n", langPython},
        {"#!/usr/bin/env python3.11", langPython},
        {"#!/usr/bin/env -S python -u", langPython},
        {"#!/usr/bin/env LC_ALL=C python", langPython},
        {"#!/usr/bin/make -f", langMakefile},
        {"#!/usr/bin/env node", langJavaScript},
        {"#!/usr/bin/perl", langNone},
        {"#!/bin/shx", langNone},
        {"#!", langNone},
        {"", langNone},
        {" #!/bin/sh", langNone},       // only at the very start
        {"echo\n#!/bin/sh", langNone},  // only on the first line
        {"#!/usr/bin/env\nbash", langNone},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(languageFromFirstLine(cellsOf(c.name).data()), c.language) << c.name;
    }
    EXPECT_EQ(languageFromFirstLine(nullptr), langNone);
    // Only the start of a long first line is read: an interpreter named past it is not seen.
    EXPECT_EQ(languageFromFirstLine(cellsOf("#!" + std::string(300, ' ') + "/bin/sh").data()), langNone);
}

// With a name of no known ending the first line is read; with no text, or with text that has no
// "#!" line, the result is no language.
TEST(LanguageOf, NameFirstThenFirstLine) {
    const auto script = cellsOf("#!/bin/sh\necho hi\n");
    EXPECT_EQ(languageOf("/x/run", script.data()), langShell);
    EXPECT_EQ(languageOf("/x/run.py", script.data()), langPython);  // the name decides
    EXPECT_EQ(languageOf("/x/run", nullptr), langNone);
    EXPECT_EQ(languageOf(nullptr, script.data()), langShell);
    EXPECT_EQ(languageOf("", cellsOf("plain").data()), langNone);
}
