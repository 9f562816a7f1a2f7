// The keyword lookups find exactly the row a comparison with every row of the
// table finds, at every word of real sources, in every table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "cells.h"
#include "syntax/keywords.h"

namespace {
// The reference lookup: tries the rows in order and returns the first that compares equal as a
// whole word, under the table's directive character and case rule; with no row found it sets
// matched to 0, the count the fast lookup is checked against.
const KeywordEntry *everyRow(const KeywordTable &table, const TextCell *text, int &matched) {
    for (int i = 0; i < table.count; ++i)
        if (compareKeyword(text, table.rows[i].text, table.directiveChar, matched, table.foldCase, true) == 0)
            return &table.rows[i];
    matched = 0;
    return nullptr;
}

std::string sources() {
    std::string all;
    for (const char *path :
         {"/usr/include/stdio.h", "/usr/include/x86_64-linux-gnu/sys/cdefs.h", "/usr/include/curses.h"}) {
        std::ifstream in(path, std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Drops zero bytes so that none sits among the cells of the text.
    std::erase(all, '\0');
    // Words of the other languages, in both cases, and directives with blanks.
    all += "\nmov EAX, ebx\n%  macro x\n% define\nPUSH\nBEGIN END #include DIALOG dialogex\n#\n%\n";
    std::string upper = all;
    // An upper-case copy is appended so that each word is also tried in capitals, against tables
    // that fold case and one that does not.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return all + upper;
}
}  // namespace

TEST(KeywordLookup, SameRowAsComparingWithEveryRow) {
    const std::string text = sources();
    const auto cells = cellsOf(text);
    for (const KeywordTable *table : {&cKeywordTable, &assemblyKeywordTable, &resourceKeywordTable}) {
        const auto directive = static_cast<unsigned char>(table->directiveChar);
        int checked = 0;
        for (size_t p = 0; p < text.size(); ++p) {
            unsigned char c = cells[p].ch;
            // Only positions that start a word, or hold the directive character, are looked up; a
            // word character right after another one is inside a word.
            if (!(isWordChar(c) || c == directive) || (p > 0 && isWordChar(cells[p - 1].ch)))
                continue;
            int fast = -1, slow = -1;
            const KeywordEntry *found = lookupKeyword(*table, cells.data() + p, fast);
            ASSERT_EQ(found, everyRow(*table, cells.data() + p, slow)) << "at " << text.substr(p, 20);
            ASSERT_EQ(fast, slow);
            if (isWordChar(c)) {  // the same given the word's length
                int length = 1, byWord = -1;
                // Measures the word; the text ends with a line end, so this scan stops within it.
                while (isWordChar(cells[p + static_cast<size_t>(length)].ch))
                    ++length;
                ASSERT_EQ(lookupWord(*table, cells.data() + p, length, byWord), found) << "at " << text.substr(p, 20);
                ASSERT_EQ(byWord, slow);
            }
            checked += found != nullptr;
        }
        // More than 20 rows must be found in each table, so that the comparisons are not all
        // between texts that match nothing.
        EXPECT_GT(checked, 20);
    }
}
