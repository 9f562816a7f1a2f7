#include "syntax/keywords.h"

#include <array>
#include <bitset>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "syntax/language_descriptions.h"

namespace {

// White space passed over after a directive character: a line end is not.
bool isBlankInLine(unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Bytes compare as signed, so bytes from 128 up sort before plain ASCII.
int orderOf(unsigned char c, bool foldCase) {
    if (foldCase && c >= 'A' && c <= 'Z')
        c = static_cast<unsigned char>(c - 'A' + 'a');
    return static_cast<signed char>(c);
}

}  // namespace

const KeywordTable *keywordTableFor(int language) {
    const LanguageDescription *description = describeLanguage(language);
    return description != nullptr ? description->keywords : nullptr;
}

int compareKeyword(const TextCell *text, const char *keyword, char directiveChar, int &matched, bool foldCase,
                   bool wholeWord) {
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
        return -1;  // the text ended first
    if (wholeWord && isWordChar(text[matched].ch))
        return 1;
    return 0;
}

namespace {

unsigned char folded(unsigned char c, bool foldCase) {
    return foldCase && c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

// Every keyword is a word, or the directive character and a word, so a text
// can only equal keywords of its own first byte and word length: the rows are
// kept by those two, and a lookup compares with a handful of rows at most.
class KeywordIndex {
public:
    static constexpr int longest = 48;

    explicit KeywordIndex(const KeywordTable &t) : table(t) {
        // The rows grouped by bucket, in table order within each.
        auto bucketOf = [&](int i) {
            return bucket(static_cast<unsigned char>(t.rows[i].text[0]), static_cast<int>(std::strlen(t.rows[i].text)));
        };
        auto indexed = [&](int i) {
            auto length = std::strlen(t.rows[i].text);
            return length > 0 && length <= static_cast<size_t>(longest);
        };
        for (int i = 0; i < t.count; ++i)
            if (indexed(i))
                ++bucketStart[bucketOf(i) + 1];
        for (size_t b = 0; b < bucketCount; ++b)
            bucketStart[b + 1] += bucketStart[b];
        rowsByBucket.resize(static_cast<size_t>(bucketStart[bucketCount]));
        std::vector<int> filled(bucketStart.begin(), bucketStart.end() - 1);
        for (int i = 0; i < t.count; ++i) {
            if (!indexed(i))
                continue;
            rowsByBucket[static_cast<size_t>(filled[bucketOf(i)]++)] = i;
            const auto *k = reinterpret_cast<const unsigned char *>(t.rows[i].text);
            auto length = static_cast<int>(std::strlen(t.rows[i].text));
            maybeWords.set(wordKey(k[0], k[length > 1 ? 1 : 0], k[length - 1], length));
        }
    }

    const KeywordTable &keywords() const { return table; }

    const KeywordEntry *lookup(const TextCell *text, int &matched) const {
        const auto directive = static_cast<unsigned char>(table.directiveChar);
        int start = 0;
        if (directive && text[0].ch == directive) {
            start = 1;
            while (isBlankInLine(text[start].ch))
                ++start;
        }
        int end = start;
        while (end - start <= longest && isWordChar(text[end].ch))
            ++end;
        int length = (start > 0 ? 1 : 0) + end - start;
        matched = 0;
        if (length == 0 || length > longest)
            return nullptr;
        for (int row : rowsOf(bucket(text[0].ch, length))) {
            if (compareKeyword(text, table.rows[row].text, table.directiveChar, matched, table.foldCase, true) == 0)
                return &table.rows[row];
        }
        matched = 0;
        return nullptr;
    }

    // For a word of length word characters (no directive character).
    const KeywordEntry *lookupWord(const TextCell *text, int length, int &matched) const {
        matched = 0;
        if (length <= 0 || length > longest ||
            !maybeWords.test(wordKey(text[0].ch, text[length > 1 ? 1 : 0].ch, text[length - 1].ch, length)))
            return nullptr;
        for (int row : rowsOf(bucket(text[0].ch, length))) {
            const char *k = table.rows[row].text;
            int i = 1;  // the bucket holds rows of the word's first byte and length
            while (i < length &&
                   folded(text[i].ch, table.foldCase) == folded(static_cast<unsigned char>(k[i]), table.foldCase))
                ++i;
            if (i == length) {
                matched = length;
                return &table.rows[row];
            }
        }
        return nullptr;
    }

private:
    static constexpr size_t bucketCount = 256 * (longest + 1);
    const KeywordTable &table;
    std::array<int, bucketCount + 1> bucketStart{};  // bucket b: rowsByBucket[bucketStart[b] .. bucketStart[b + 1])
    std::vector<int> rowsByBucket;

    std::span<const int> rowsOf(size_t b) const {
        return {rowsByBucket.data() + bucketStart[b], static_cast<size_t>(bucketStart[b + 1] - bucketStart[b])};
    }

    // Most words are no keyword: a word whose first, second and last bytes
    // and length match no row's is turned away at once.
    std::bitset<1 << 16> maybeWords;

    size_t wordKey(unsigned char first, unsigned char second, unsigned char last, int length) const {
        const bool f = table.foldCase;
        return (folded(first, f) * 40503u + folded(second, f) * 2654u + folded(last, f) * 97u +
                static_cast<unsigned>(length) * 7919u) &
               0xFFFF;
    }

    size_t bucket(unsigned char first, int length) const {
        return folded(first, table.foldCase) * static_cast<size_t>(longest + 1) + static_cast<size_t>(length);
    }
};

namespace {

// The last row that does not sort after the text, for a table not indexed.
const KeywordEntry *searchKeyword(const KeywordTable &table, const TextCell *text, int &matched) {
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
    if (lo >= 0 && compareKeyword(text, table.rows[lo].text, table.directiveChar, matched, table.foldCase, true) == 0)
        return &table.rows[lo];
    matched = 0;
    return nullptr;
}

}  // namespace

namespace {
// The index of every described language's table, built at the first lookup.
const KeywordIndex *indexOf(const KeywordTable &table) {
    static const KeywordIndex c(cKeywordTable), assembly(assemblyKeywordTable), resource(resourceKeywordTable);
    if (&table == &cKeywordTable)
        return &c;
    if (&table == &assemblyKeywordTable)
        return &assembly;
    if (&table == &resourceKeywordTable)
        return &resource;
    static const std::vector<std::unique_ptr<KeywordIndex>> others = [] {
        std::vector<std::unique_ptr<KeywordIndex>> all;
        for (const LanguageDescription &language : languageDescriptions())
            if (language.colouring == Colouring::described && language.keywords != nullptr)
                all.push_back(std::make_unique<KeywordIndex>(*language.keywords));
        return all;
    }();
    for (const auto &index : others)
        if (&index->keywords() == &table)
            return index.get();
    return nullptr;
}
}  // namespace

KeywordFinder::KeywordFinder(const KeywordTable *table) : index(table != nullptr ? indexOf(*table) : nullptr) {}

const KeywordEntry *KeywordFinder::word(const TextCell *text, int length, int &matched) const {
    matched = 0;
    return index != nullptr ? index->lookupWord(text, length, matched) : nullptr;
}

const KeywordEntry *KeywordFinder::at(const TextCell *text, int &matched) const {
    matched = 0;
    return index != nullptr ? index->lookup(text, matched) : nullptr;
}

const KeywordEntry *lookupKeyword(const KeywordTable &table, const TextCell *text, int &matched) {
    const KeywordIndex *index = indexOf(table);
    return index != nullptr ? index->lookup(text, matched) : searchKeyword(table, text, matched);
}

const KeywordEntry *lookupWord(const KeywordTable &table, const TextCell *text, int length, int &matched) {
    const KeywordIndex *index = indexOf(table);
    return index != nullptr ? index->lookupWord(text, length, matched) : searchKeyword(table, text, matched);
}
