// The keyword tables of the coloured languages and the keyword comparison.
#pragma once

#include "syntax/text_cell.h"

// One row of a keyword table.
struct KeywordEntry {
    const char *text;          // the keyword, NUL-terminated ASCII
    unsigned char colorClass;  // colour class it is painted in (clrKeyword, clrNumber or clrDirective)
};

// One language's keywords: rows in ascending order under compareKeyword with
// this table's directive character and case rule, so a binary search works.
struct KeywordTable {
    const KeywordEntry *rows;
    int count;
    char directiveChar;  // white space after it in the text is passed over
    bool foldCase;       // letters compared without case
};

extern const KeywordTable cKeywordTable;         // 109 rows, case significant, '#'
extern const KeywordTable assemblyKeywordTable;  // 840 rows, case ignored, '%'
extern const KeywordTable resourceKeywordTable;  // 89 rows, case ignored, '#'
extern const KeywordTable shellKeywordTable;
extern const KeywordTable pythonKeywordTable;
extern const KeywordTable makeKeywordTable;   // '-' for "-include"
extern const KeywordTable cmakeKeywordTable;  // case ignored
extern const KeywordTable javaScriptKeywordTable;
extern const KeywordTable javaKeywordTable;
extern const KeywordTable goKeywordTable;
extern const KeywordTable rustKeywordTable;
extern const KeywordTable jsonKeywordTable;
extern const KeywordTable yamlKeywordTable;  // case ignored
extern const KeywordTable iniKeywordTable;   // case ignored

// The table of a language code, or nullptr for langNone, unknown codes and
// languages without keywords.
const KeywordTable *keywordTableFor(int language);

// Letters, digits and '_'; bytes from 128 up never are.
constexpr bool isWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Compares the text from a cell on with a keyword, bytes taken as signed and
// letters folded to lower case when foldCase is set. After the directive
// character, white space other than a line end in the text is passed over.
// Returns -1, 0 or +1; matched is set to the number of text cells covered.
// With wholeWord, a match followed by a word character sorts after (+1).
int compareKeyword(const TextCell *text, const char *keyword, char directiveChar, int &matched, bool foldCase,
                   bool wholeWord);

// The row whose keyword the text starts with as a whole word, or nullptr;
// matched is set to the length of the keyword in cells.
const KeywordEntry *lookupKeyword(const KeywordTable &table, const TextCell *text, int &matched);

// The same for a text starting with a whole word of length word characters
// (the cell after it is not one), measured by the caller.
const KeywordEntry *lookupWord(const KeywordTable &table, const TextCell *text, int length, int &matched);

class KeywordIndex;

// A table made ready once for the loops that look up every word: the same
// answers as lookupWord and lookupKeyword, without finding the table's index
// at each call.
class KeywordFinder {
public:
    explicit KeywordFinder(const KeywordTable *table);  // nullptr finds nothing

    const KeywordEntry *word(const TextCell *text, int length, int &matched) const;
    const KeywordEntry *at(const TextCell *text, int &matched) const;

private:
    const KeywordIndex *index;
};
