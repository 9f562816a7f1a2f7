#include "syntax/keywords.h"

#include "syntax/languages.h"

namespace {

// White space passed over after a directive character: a line end is not.
bool isBlankInLine(unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Bytes compare as signed, so bytes from 128 up sort before plain ASCII.
int orderOf(unsigned char c, bool foldCase)
{
    if (foldCase && c >= 'A' && c <= 'Z')
        c = static_cast<unsigned char>(c - 'A' + 'a');
    return static_cast<signed char>(c);
}

} // namespace

const KeywordTable *keywordTableFor(int language)
{
    switch (language) {
    case langAssembly: return &assemblyKeywordTable;
    case langC: return &cKeywordTable;
    case langResource: return &resourceKeywordTable;
    default: return nullptr;
    }
}

int compareKeyword(const TextCell *text, const char *keyword, char directiveChar, int &matched,
                   bool foldCase, bool wholeWord)
{
    matched = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(keyword);
    const auto directive = static_cast<unsigned char>(directiveChar);
    for (; *k && text[matched].ch; ++k) {
        int t = orderOf(text[matched].ch, foldCase);
        int kc = orderOf(*k, foldCase);
        if (t < kc)
            return -1;
        if (t > kc)
            return 1;
        ++matched;
        if (directive && *k == directive)
            while (isBlankInLine(text[matched].ch))
                ++matched;
    }
    if (*k)
        return -1; // the text ended first
    if (wholeWord && isWordChar(text[matched].ch))
        return 1;
    return 0;
}

const KeywordEntry *lookupKeyword(const KeywordTable &table, const TextCell *text, int &matched)
{
    // The last row that does not sort after the text.
    int lo = -1;
    int hi = table.count;
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        int cells;
        if (compareKeyword(text, table.rows[mid].text, table.directiveChar, cells, table.foldCase, true) < 0)
            hi = mid;
        else
            lo = mid;
    }
    if (lo >= 0 &&
        compareKeyword(text, table.rows[lo].text, table.directiveChar, matched, table.foldCase, true) == 0)
        return &table.rows[lo];
    matched = 0;
    return nullptr;
}
