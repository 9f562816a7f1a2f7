/*
 * Checks the keyword tables: their row counts and classes, that each is ordered under its own
 * comparison so a binary search can find any row, and that every row is found by the lookups. It
 * also pins down compareKeyword's result and matched count, and the language rules of
 * lookupKeyword, on blanks after a directive character, letter case and whole words.
 */
#include "syntax/keywords.h"

#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "cells.h"
#include "syntax/colorize.h"
#include "syntax/language_descriptions.h"
#include "syntax/languages.h"

namespace {

// Expected shape of one table: rows is its row count and rowsPerClass the count for each colour
// class; since it is a map, a class present in the table but absent here also fails the
// comparison.
struct TableCase {
    const char *name;
    int language;
    const KeywordTable *table;
    int rows;
    std::map<int, int> rowsPerClass;
};

// The class counts add up to the row counts: 13 + 2 + 94 = 109 for C, 63 + 96 + 681 = 840 for
// assembly, and 13 + 76 = 89 for resource, which has no number rows.
const TableCase tables[] = {
    {"C", langC, &cKeywordTable, 109, {{clrDirective, 13}, {clrNumber, 2}, {clrKeyword, 94}}},
    {"assembly", langAssembly, &assemblyKeywordTable, 840, {{clrDirective, 63}, {clrNumber, 96}, {clrKeyword, 681}}},
    {"resource", langResource, &resourceKeywordTable, 89, {{clrDirective, 13}, {clrKeyword, 76}}},
};

}  // namespace

TEST(KeywordTables, RowCountsAndClasses) {
    for (const TableCase &t : tables) {
        EXPECT_EQ(keywordTableFor(t.language), t.table) << t.name;
        EXPECT_EQ(t.table->count, t.rows) << t.name;
        std::map<int, int> perClass;
        for (int i = 0; i < t.table->count; ++i)
            ++perClass[t.table->rows[i].colorClass];
        EXPECT_EQ(perClass, t.rowsPerClass) << t.name;
    }
    // The two bounds of the language numbers give no table, and neither does the patch language.
    EXPECT_EQ(keywordTableFor(langNone), nullptr);
    EXPECT_EQ(keywordTableFor(languageCount), nullptr);
    EXPECT_EQ(keywordTableFor(langPatch), nullptr);
    EXPECT_EQ(cKeywordTable.directiveChar, '#');
    EXPECT_FALSE(cKeywordTable.foldCase);
    EXPECT_EQ(assemblyKeywordTable.directiveChar, '%');
    EXPECT_TRUE(assemblyKeywordTable.foldCase);
    EXPECT_EQ(resourceKeywordTable.directiveChar, '#');
    EXPECT_TRUE(resourceKeywordTable.foldCase);
}

// Each row, taken as text, sorts before the next one under the table's own
// comparison: the binary search depends on it.
TEST(KeywordTables, AscendingUnderOwnComparison) {
    for (const TableCase &t : tables) {
        const KeywordTable &table = *t.table;
        // Expecting exactly -1 for each neighbouring pair also rules out two equal rows, which
        // would compare as 0.
        for (int i = 0; i + 1 < table.count; ++i) {
            auto text = cellsOf(table.rows[i].text);
            int matched;
            EXPECT_EQ(
                compareKeyword(text.data(), table.rows[i + 1].text, table.directiveChar, matched, table.foldCase, true),
                -1)
                << t.name << ": " << table.rows[i].text << " before " << table.rows[i + 1].text;
        }
    }
}

TEST(KeywordTables, LookupFindsEveryRow) {
    for (const TableCase &t : tables) {
        const KeywordTable &table = *t.table;
        for (int i = 0; i < table.count; ++i) {
            const char *word = table.rows[i].text;
            // Followed by a non-word character, and at the very end of the text.
            for (std::string text : {std::string(word) + "(x", std::string(word)}) {
                auto cells = cellsOf(text);
                int matched = -1;
                EXPECT_EQ(lookupKeyword(table, cells.data(), matched), &table.rows[i]) << t.name << ": " << text;
                EXPECT_EQ(matched, static_cast<int>(std::strlen(word))) << t.name << ": " << text;
            }
        }
    }
}

// The tables of the described languages: every row found, by the same
// lookups the colouring makes, at the start of a word and at the text's end.
TEST(KeywordTables, DescribedLanguagesFindEveryRow) {
    for (const LanguageDescription &language : languageDescriptions()) {
        // Languages coloured another way, or without a keyword table, are skipped.
        if (language.colouring != Colouring::described || language.keywords == nullptr)
            continue;
        const KeywordTable &table = *language.keywords;
        const KeywordFinder finder(&table);
        for (int i = 0; i < table.count; ++i) {
            const char *word = table.rows[i].text;
            const int length = static_cast<int>(std::strlen(word));
            for (std::string text : {std::string(word) + "(x", std::string(word)}) {
                auto cells = cellsOf(text);
                int matched = -1;
                EXPECT_EQ(finder.at(cells.data(), matched), &table.rows[i]) << language.name << ": " << text;
                EXPECT_EQ(matched, length);
                // finder.word takes a length already measured, so it is tried only for rows
                // beginning with a word character, not for those beginning with a directive
                // character or another sign.
                if (isWordChar(static_cast<unsigned char>(word[0]))) {
                    EXPECT_EQ(finder.word(cells.data(), length, matched), &table.rows[i]) << language.name;
                    EXPECT_EQ(matched, length);
                }
            }
        }
    }
}

TEST(CompareKeyword, DirectiveSpacingCaseAndWholeWord) {
    struct Case {
        const char *text;
        const char *keyword;
        char directive;
        bool foldCase;
        bool wholeWord;
        int result;
        int matched;
    };
    // Worked counts: in "#   include <a>" matched is 11, the hash, three blanks and seven letters;
    // with wholeWord true "#includes" sorts after "#include" (1) because the text carries on,
    // while with it false the same text matches (0) over 8 cells; "mo" against "mov" stops after 2
    // equal cells and sorts first; without folding, "MOV" sorts before "mov" at its first cell, so
    // matched is 0.
    const Case cases[] = {
        {"#   include <a>", "#include", '#', false, true, 0, 11},
        {"#\t include", "#include", '#', false, true, 0, 10},
        {"#\ninclude", "#include", '#', false, true, -1, 1},  // a line end is not skipped
        {"#includes", "#include", '#', false, true, 1, 8},
        {"#includes", "#include", '#', false, false, 0, 8},
        {"MOV ax", "mov", '%', true, true, 0, 3},
        {"MOV ax", "mov", '%', false, true, -1, 0},
        {"mo", "mov", '%', true, true, -1, 2},     // the text ends first
        {"\xe9t", "at", '#', false, true, -1, 0},  // bytes from 128 up sort first
        {"b", "a", '#', false, true, 1, 0},
    };
    for (const Case &c : cases) {
        auto cells = cellsOf(c.text);
        int matched = -1;
        EXPECT_EQ(compareKeyword(cells.data(), c.keyword, c.directive, matched, c.foldCase, c.wholeWord), c.result)
            << c.text << " / " << c.keyword;
        EXPECT_EQ(matched, c.matched) << c.text << " / " << c.keyword;
    }
}

TEST(LookupKeyword, LanguageRules) {
    struct Case {
        const KeywordTable *table;
        const char *text;
        const char *row;  // nullptr: no keyword
        int colorClass;
        int matched;
    };
    // Whole words and case decide: "Int" is not C's int, "integer" is no row although int is, and
    // "__x" is none though "_" alone is a row; the folding resource table finds BEGIN from "begin"
    // and #include from "#Include", and a lone "#" is no directive.
    const Case cases[] = {
        {&cKeywordTable, "#  define X", "#define", clrDirective, 9},
        {&cKeywordTable, "#define X", "#define", clrDirective, 7},
        {&cKeywordTable, "Int x", nullptr, 0, 0},
        {&cKeywordTable, "int x", "int", clrKeyword, 3},
        {&cKeywordTable, "integer", nullptr, 0, 0},
        {&cKeywordTable, "_ ", "_", clrKeyword, 1},
        {&cKeywordTable, "__x", nullptr, 0, 0},
        {&cKeywordTable, "true;", "true", clrNumber, 4},
        {&cKeywordTable, "#", nullptr, 0, 0},
        {&assemblyKeywordTable, "MOV ax", "mov", clrKeyword, 3},
        {&assemblyKeywordTable, "Mov ax", "mov", clrKeyword, 3},
        {&assemblyKeywordTable, "%  IF x", "%if", clrDirective, 5},
        {&assemblyKeywordTable, "eax,", "eax", clrNumber, 3},
        {&resourceKeywordTable, "begin", "BEGIN", clrKeyword, 5},
        {&resourceKeywordTable, "BEGIN", "BEGIN", clrKeyword, 5},
        {&resourceKeywordTable, "#Include", "#include", clrDirective, 8},
        {&cmakeKeywordTable, "ADD_Executable(", "add_executable", clrKeyword, 14},
        {&pythonKeywordTable, "none", nullptr, 0, 0},
        {&pythonKeywordTable, "None", "None", clrNumber, 4},
        {&makeKeywordTable, "-include x", "-include", clrDirective, 8},
        {&yamlKeywordTable, "Yes", "yes", clrNumber, 3},
    };
    for (const Case &c : cases) {
        auto cells = cellsOf(c.text);
        int matched = -1;
        const KeywordEntry *row = lookupKeyword(*c.table, cells.data(), matched);
        if (!c.row) {
            EXPECT_EQ(row, nullptr) << c.text;
            continue;
        }
        // ASSERT_NE returns from the test at a missing row, before row is dereferenced, so the
        // later cases are then not run.
        ASSERT_NE(row, nullptr) << c.text;
        EXPECT_STREQ(row->text, c.row);
        EXPECT_EQ(row->colorClass, c.colorClass) << c.text;
        EXPECT_EQ(matched, c.matched) << c.text;
    }
}
