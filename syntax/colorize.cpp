#include "syntax/colorize.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/pennix_cfg.h"
#include "syntax/cell_scan.h"
#include "syntax/described_colouring.h"
#include "syntax/language_descriptions.h"
#include "syntax/keywords.h"
#include "syntax/languages.h"
#include "syntax/literal_tracker.h"

namespace {
const SearchHighlight noHighlight;

using cellscan::findChar;
using cellscan::identifierStartBytes;
using cellscan::lineEndAt;
using cellscan::lineStartAt;
using cellscan::pastWord;
using cellscan::wordBytes;

constexpr unsigned char lineEnd = '\n';

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isNumberSuffix(unsigned char c) { return c == 'L' || c == 'l' || c == 'U' || c == 'u' || c == 'F' || c == 'f'; }

bool isCommentColoured(const TextCell &cell) { return (cell.colour & 15) == colourTable[clrComment]; }

// A line end where colouring can start afresh: no comment or literal ran on
// past it when it was last coloured, and no backslash lets one run on now.
bool isFreshLineEnd(const TextCell *text, int i) {
    if (text[i].ch != lineEnd)
        return false;
    unsigned char foreground = text[i].colour & 15;
    return foreground != colourTable[clrComment] && foreground != colourTable[clrString] &&
           !(i > 0 && text[i - 1].ch == '\\');
}

bool colorizing(int language) { return describeLanguage(language) != nullptr && colorizeSetting(); }

// Preceded by a backslash that is not itself escaped.
bool isEscaped(const TextCell *text, int pos) {
    return pos > 0 && text[pos - 1].ch == '\\' && !(pos > 1 && text[pos - 2].ch == '\\');
}

// Index of the line end that ends a line comment starting at pos, or of the
// terminator; a backslash as the last thing before a line end (white space and
// empty lines after it allowed) carries the comment on. Not looked for past
// limit: a line end there or after it is answered.
int lineCommentEnd(const TextCell *text, int pos, int limit) {
    int e = pos;
    for (;;) {
        e = lineEndAt(text, e);
        if (!text[e].ch || e >= limit)
            return e;
        int b = e - 1;
        while (b > pos && isSpace(text[b].ch))
            --b;
        if (text[b].ch != '\\')
            return e;
        ++e;
    }
}

// Cell after the end of a line (its line end included) or the terminator.
int pastLineEnd(const TextCell *text, int pos) {
    pos = lineEndAt(text, pos);
    return text[pos].ch ? pos + 1 : pos;
}

// Where a block is coloured from, and how far its comments are painted.
struct BlockBounds {
    int quotesFrom = -1;    // a cell at which no quote is open (a line start or resume point), or -1
    int paintTo = INT_MAX;  // comments are painted before this cell only (one past the block's end at least)
};

void paintComments(TextCell *text, int start, int end, int language, unsigned char comment, BlockBounds bounds) {
    const auto paint = [&](int from, int to) { paintCells(text, from, std::min(to, bounds.paintTo) - from, comment); };
    if (language == langAssembly) {
        for (int i = start; (i = findChar(text, i, end, ';')) < end;) {
            int stop = pastLineEnd(text, i);
            paint(i, stop);
            i = stop;
        }
        return;
    }

    // Block comments first: "/*" after '/' is the tail of "//", not a comment.
    // The "//" outside them are kept for the line comments.
    LiteralTracker blockStarts(text, bounds.quotesFrom);
    std::vector<int> doubleSlashes;
    for (int i = start; (i = findChar(text, i, end, '/')) < end;) {
        if (text[i + 1].ch != '*' || (i > 0 && text[i - 1].ch == '/') || blockStarts.insideLiteral(i)) {
            if (text[i + 1].ch == '/')
                doubleSlashes.push_back(i);
            ++i;
            continue;
        }
        // The close is searched from the '/' on, so "/*/" is a whole comment;
        // inside comments '/' is rarer than '*', so the close is found by its '/'.
        int k = findChar(text, i + 1, end, '/');
        while (k < end && text[k - 1].ch != '*')
            k = findChar(text, k + 1, end, '/');
        int j = k - 1;
        while (j < bounds.paintTo && text[j].ch && !(text[j].ch == '*' && text[j + 1].ch == '/'))
            ++j;
        int stop = j >= bounds.paintTo ? bounds.paintTo : text[j].ch ? j + 2 : j;
        paint(i, stop);
        i = stop;
    }

    LiteralTracker lineStarts(text, bounds.quotesFrom);
    int past = start;  // the end of the last line comment painted
    for (int i : doubleSlashes) {
        if (i < past || isCommentColoured(text[i]) || lineStarts.insideLiteral(i))
            continue;
        int e = lineCommentEnd(text, i + 2, bounds.paintTo);
        int stop = text[e].ch ? e + 1 : e;
        paint(i, stop);
        past = stop;
    }
}

// Whether a keyword can start at p: a word character or the directive
// character, after a cell that is not a word character, not in a comment.
bool mayStartKeyword(const TextCell *text, int p, unsigned char directive) {
    const unsigned char c = text[p].ch;
    return !isCommentColoured(text[p]) && (isWordChar(c) || c == directive) && !(p > 0 && isWordChar(text[p - 1].ch));
}

// Sixty-four cells from p (p > 0) as bit masks, cell p + i in bit i: the
// word characters, and the cells where a keyword can start.
struct KeywordWindow {
    std::uint64_t words = 0, starts = 0;

    KeywordWindow(const TextCell *text, int p, unsigned char directive) {
        using namespace cellscan;
        const Lanes characters = characterBytes(), directives = splat(directive);
        const Lanes foreground = splat(15), comment = splat(colourTable[clrComment]);
        for (int k = 0; k < 64; k += step) {
            const TextCell *cells = text + p + k;
            const Lanes v = load(cells), word = wordBytes(v);
            const Lanes colours = loadBytes(reinterpret_cast<const unsigned char *>(cells) + 1);
            const Lanes start = characters & (word | bytes(v == directives)) & ~wordBytes(load(cells - 1)) &
                                bytes((colours & foreground) != comment);
            words |= std::uint64_t{cellBits(characters & word)} << k;
            starts |= std::uint64_t{cellBits(start)} << k;
        }
    }
};

// Paints every cell of [start, end) in colour `from` in colour `to` instead.
void repaint(TextCell *text, int start, int end, unsigned char from, unsigned char to) {
    using namespace cellscan;
    const Lanes colours = colourBytes(), wanted = splat(from);
    auto change = [&](int first, int last) {
        for (int i = first; i < last; ++i)
            text[i].colour = text[i].colour == from ? to : text[i].colour;
    };
    int p = start;
    for (; p + step <= end; p += step)
        if (any(colours & bytes(load(text + p) == wanted)))
            change(p, p + step);
    change(p, end);
}

// Paints the keyword, if any, that starts at p; answers where to go on.
int paintKeywordAt(TextCell *text, int p, int wordEnd, const KeywordTable &table, int background) {
    int matched;
    if (isWordChar(text[p].ch)) {
        // A whole word is a keyword or holds none.
        if (const KeywordEntry *row = lookupWord(table, text + p, wordEnd - p, matched))
            paintCells(text, p, matched, classColour(background, row->colorClass));
        return wordEnd;
    }
    if (const KeywordEntry *row = lookupKeyword(table, text + p, matched)) {
        paintCells(text, p, matched, classColour(background, row->colorClass));
        return p + matched;
    }
    return p + 1;
}

// Paints keywords; the cells are plain or in comments. Sixty-four cells at a
// time are read into bit masks of word characters and possible starts.
void paintKeywords(TextCell *text, int start, int end, const KeywordTable &table, int background) {
    const auto directive = static_cast<unsigned char>(table.directiveChar);
    for (int p = start; p < end;) {
        if (p == 0 || p + 64 > end) {  // the windows read the cell before theirs
            if (!mayStartKeyword(text, p, directive))
                ++p;
            else
                p = paintKeywordAt(text, p, isWordChar(text[p].ch) ? pastWord(text, p + 1, end) : p, table, background);
            continue;
        }
        const KeywordWindow window(text, p, directive);
        int next = p + 64;
        for (std::uint64_t starts = window.starts; starts != 0;) {
            const int i = std::countr_zero(starts);
            const std::uint64_t rest = ~window.words >> i;  // bit 0 is the start itself
            const int wordEnd = rest != 0 ? p + i + std::countr_zero(rest) : pastWord(text, p + 64, end);
            next = paintKeywordAt(text, p + i, wordEnd, table, background);
            const int passed = next - p;  // starts before it are inside what was painted
            starts = passed >= 64 ? 0 : starts & (~std::uint64_t{0} << passed);
        }
        p = std::max(next, p + 64);
    }
}

// Cells covered by the search text at p, or 0 when it does not occur there.
int highlightAt(const TextCell *text, int p, char directiveChar, const SearchHighlight &highlight) {
    int matched;
    if (compareKeyword(text + p, highlight.text, directiveChar, matched, highlight.matchCase == 0, false) != 0)
        return 0;
    if (highlight.wholeWord) {
        auto isAlnum = [](unsigned char c) { return isLetter(c) || isDigit(c); };
        if ((p > 0 && isAlnum(text[p - 1].ch)) || isAlnum(text[p + matched].ch))
            return 0;
    }
    return matched;
}

// End of a C number at p: hexadecimal and binary prefixes, fractions,
// exponents with their sign and the integer and float suffixes.
int cNumberEnd(const TextCell *text, int p) {
    bool hex = false;
    bool binary = false;
    int q = p;
    if (text[p].ch == '0') {
        unsigned char x = text[p + 1].ch;
        hex = x == 'x' || x == 'X';
        binary = x == 'b' || x == 'B';
        if (hex || binary)
            q = p + 2;
    }
    for (;;) {
        unsigned char c = text[q].ch;
        bool exponent = hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
        bool digit = binary ? (c == '0' || c == '1') : (isDigit(c) || (hex && isHexDigit(c)));
        if (!(c == '.' || digit || exponent))
            break;
        ++q;
        if (exponent && (text[q].ch == '+' || text[q].ch == '-'))
            ++q;
    }
    while (isNumberSuffix(text[q].ch))
        ++q;
    return q;
}

// End of an assembly number at p: hexadecimal with a closing 'h', otherwise
// the decimal digits.
int assemblyNumberEnd(const TextCell *text, int p) {
    int q = p + 1;
    while (isHexDigit(text[q].ch))
        ++q;
    if (text[q].ch == 'h' || text[q].ch == 'H')
        return q + 1;
    q = p;
    while (isDigit(text[q].ch))
        ++q;
    return q;
}

// The characters a token or the highlight can start with; every other cell
// is passed over.
class TokenStarts {
public:
    TokenStarts(int language, const SearchHighlight &highlight) {
        for (unsigned char c = '0'; c <= '9'; ++c)
            at[c] = true;
        add('\'');
        add('"');
        if (language == langAssembly)
            add('$');
        if (const auto first = static_cast<unsigned char>(highlight.text[0])) {
            add(first);
            // Compared without case, the other case of a letter starts it too.
            if (highlight.matchCase == 0 && isLetter(first))
                add(static_cast<unsigned char>(first ^ 0x20));
        }
    }

    // The first cell in [p, end) whose character is one of them, or end; a
    // digit right after a letter or '_' is part of a name and passed over.
    int next(const TextCell *text, int p, int end) const {
        using namespace cellscan;
        if (p == 0 && p < end) {  // the vectors read the cell before
            if (at[text[0].ch])
                return 0;
            p = 1;
        }
        const Lanes characters = characterBytes(), zero = splat('0'), ten = splat(10);
        for (; p + step <= end; p += step) {
            const Lanes v = load(text + p);
            Lanes hits = bytes(static_cast<Lanes>(v - zero) < ten) & ~identifierStartBytes(load(text + p - 1));
            for (int i = 0; i < count; ++i)
                hits |= bytes(v == splat(singles[i]));
            if (any(hits & characters))
                return p + firstCell(hits & characters);
        }
        while (p < end && !at[text[p].ch])
            ++p;
        return p;
    }

private:
    bool at[256] = {};
    unsigned char singles[5] = {};
    int count = 0;

    void add(unsigned char c) {
        if (!at[c])
            singles[count++] = c;
        at[c] = true;
    }
};

void paintTokens(TextCell *text, int start, int end, int language, const KeywordTable &table, int background,
                 const SearchHighlight &highlight) {
    const unsigned char number = classColour(background, clrNumber);
    const unsigned char literal = classColour(background, clrString);
    const TokenStarts starts(language, highlight);
    for (int p = start; (p = starts.next(text, p, end)) < end;) {
        const unsigned char c = text[p].ch;
        if (isCommentColoured(text[p])) {
            ++p;
            continue;
        }
        if (highlight.text[0]) {
            if (int matched = highlightAt(text, p, table.directiveChar, highlight)) {
                paintCells(text, p, matched, highlightColour);
                p += matched;
                continue;
            }
        }
        if (language == langAssembly && c == '$') {
            int q = p + 1;
            while (isHexDigit(text[q].ch))
                ++q;
            paintCells(text, p, q - p, number);
            p = q;
            continue;
        }
        if (isDigit(c)) {
            int b = p - 1;
            while (b >= 0 && isDigit(text[b].ch))
                --b;
            if (b >= 0 && (isLetter(text[b].ch) || text[b].ch == '_')) {
                ++p;  // part of an identifier such as x12
                continue;
            }
            int q = language == langAssembly ? assemblyNumberEnd(text, p) : cNumberEnd(text, p);
            paintCells(text, p, q - p, number);
            p = q;
            continue;
        }
        if (c == '\'' || c == '"') {
            if (p >= 2 && isEscaped(text, p)) {
                ++p;
                continue;
            }
            // An escaped line end carries the literal on; an unclosed one
            // stops at its line end.
            int q = p + 1;
            while (q < end && text[q].ch && !((text[q].ch == c || text[q].ch == lineEnd) && !isEscaped(text, q)))
                ++q;
            paintCells(text, p + 1, q - p - 1, literal);
            p = text[q].ch ? q + 1 : q;
            continue;
        }
        ++p;
    }
}

// The range [start, end) held at the terminator. end may lie past the
// text: memchr stops at the first 0 byte it meets and reads nothing after
// it, so it is searched for the terminator's character byte.
int endWithinText(const TextCell *text, int start, int end) {
    if (end <= start)
        return start;
    const auto *first = reinterpret_cast<const unsigned char *>(text + start);
    const size_t bytes = 2 * static_cast<size_t>(end - start);
    for (size_t at = 0; at < bytes;) {
        const void *zero = std::memchr(first + at, 0, bytes - at);
        if (zero == nullptr)
            break;
        const auto offset = static_cast<size_t>(static_cast<const unsigned char *>(zero) - first);
        if (offset % 2 == 0)  // a character byte, not a colour
            return start + static_cast<int>(offset / 2);
        at = offset + 1;
    }
    return end;
}

void colorizePlainBlock(TextCell *text, int start, int end, int language, int background,
                        const SearchHighlight &highlight, BlockBounds bounds = {}) {
    const LanguageDescription &description = *describeLanguage(language);
    if (description.colouring == Colouring::described) {
        colourDescribed(text, start, end, description, background, &highlight);
        return;
    }
    const KeywordTable &table = *description.keywords;
    paintComments(text, start, end, language, classColour(background, clrComment), bounds);
    paintKeywords(text, start, end, table, background);
    paintTokens(text, start, end, language, table, background, highlight);
}

// The last line start in [floor, pos] after a line end at which colouring
// can start afresh, or floor.
int freshLineStartAfter(const TextCell *text, int pos, int floor) {
    while (pos > floor) {
        pos = lineStartAt(text, pos, floor);
        if (pos == floor || isFreshLineEnd(text, pos - 1))
            return pos;
        --pos;
    }
    return floor;
}

// Colours from start, where nothing runs in, out to a line end at which
// colouring can start afresh after end, or the terminator; answers it. With
// a giveUp cell, a colouring that reaches it without such a line end stops
// there and answers the cell before it: the colours before giveUp are final.
int colourToFreshEnd(TextCell *text, int start, int end, int language, int background,
                     const SearchHighlight &highlight, int giveUp = INT_MAX) {
    // Out to whole lines, and over every line end a comment or literal runs past.
    for (;;) {
        while (text[end].ch && !isFreshLineEnd(text, end) && end < giveUp)
            ++end;
        paintCells(text, start, end - start, classColour(background, clrText));
        // A comment running on past giveUp (and end) is painted up to there only.
        colorizePlainBlock(text, start, end, language, background, highlight,
                           {start, giveUp == INT_MAX ? INT_MAX : std::max(end, giveUp) + 1});
        if (!text[end].ch || isFreshLineEnd(text, end))
            return end;
        if (end >= giveUp)
            return end - 1;
        // A comment opened in the range now runs on past it, and what follows
        // its close was coloured for the old text: take in twice as much.
        end = endWithinText(text, end, end + (end - start) + 1);
    }
}

// How resume points are told for the language; none while the search text
// holds the directive character, which lets a highlight match across any
// run of blanks after it, further back than a change is looked at.
std::optional<ResumeRules> resumeRulesFor(int language, int background, const SearchHighlight &highlight) {
    const LanguageDescription &description = *describeLanguage(language);
    const char directive = description.keywords != nullptr ? description.keywords->directiveChar : 0;
    if (directive != 0 && std::strchr(highlight.text, directive) != nullptr)
        return std::nullopt;
    return ResumeRules{classColour(background, clrText), static_cast<unsigned char>(directive),
                       description.colouring != Colouring::described && language != langAssembly};
}

// Colours [start, point) from start, where nothing runs in, up to a resume
// point of the colours there before. Answers the cell before the point when
// the colouring rests at it again (the colours from it on stand), or -1.
int colourToPoint(TextCell *text, int start, int point, int language, int background, const ResumeRules &rules,
                  const SearchHighlight &highlight) {
    paintCells(text, start, point - start, rules.plain);
    colorizePlainBlock(text, start, point, language, background, highlight, {start});
    const bool rests =
        restsBefore(text, point, rules) && !(rules.followsQuotes && LiteralTracker(text, start).insideLiteral(point));
    return rests ? point - 1 : -1;
}

}  // namespace

void paintCells(TextCell *text, int start, int count, unsigned char colour) {
    // Four cells at a time: their characters kept, their colours replaced.
    const TextCell keepPattern[4] = {{0xFF, 0}, {0xFF, 0}, {0xFF, 0}, {0xFF, 0}};
    const TextCell colourPattern[4] = {{0, colour}, {0, colour}, {0, colour}, {0, colour}};
    std::uint64_t keep, paint;
    std::memcpy(&keep, keepPattern, sizeof keep);
    std::memcpy(&paint, colourPattern, sizeof paint);
    TextCell *cell = text + start;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, cell + i, sizeof four);
        four = (four & keep) | paint;
        std::memcpy(cell + i, &four, sizeof four);
    }
    for (; i < count; ++i)
        cell[i].colour = colour;
}

void colorizeBlock(TextCell *text, int start, int end, int language, int background, const SearchHighlight *highlight) {
    start = std::max(start, 0);
    end = endWithinText(text, start, end);
    if (!colorizing(language)) {
        paintCells(text, start, end - start, classColour(background, clrText));
        return;
    }
    // A highlight left from an earlier search text is cleared.
    repaint(text, start, end, highlightColour, classColour(background, clrText));
    colorizePlainBlock(text, start, end, language, background, highlight != nullptr ? *highlight : noHighlight);
}

int colourRestartBefore(const TextCell *text, int pos) { return freshLineStartAfter(text, std::max(pos, 0), 0); }

int colorizeRange(TextCell *text, int start, int end, int language, int background, const SearchHighlight *highlight) {
    if (!colorizing(language))
        return end;
    start = colourRestartBefore(text, start);
    return colourToFreshEnd(text, start, endWithinText(text, start, end), language, background,
                            highlight != nullptr ? *highlight : noHighlight);
}

int colorizeRange(TextCell *text, int start, int end, int language, int background, const SearchHighlight *shown,
                  ResumePoints &points, bool mayStopShort) {
    if (!colorizing(language))
        return end;
    const SearchHighlight &highlight = shown != nullptr ? *shown : noHighlight;
    const std::optional<ResumeRules> rules = resumeRulesFor(language, background, highlight);
    if (!rules) {
        points.clear();
        return colorizeRange(text, start, end, language, background, &highlight);
    }
    start = std::max(start, 0);
    end = endWithinText(text, start, end);
    // A change reaches back as far as a highlight starting before it reads.
    const int point = points.lastAtOrBefore(start - highlightTextSize);
    const int from = freshLineStartAfter(text, start, std::max(point, 0));
    int stop = -1;
    // The colours after a point past the change are those it had: if the
    // colouring rests at it again, they stand.
    if (const int next = points.firstAtOrAfter(end + 2); next > 0 && findChar(text, end, next, lineEnd) == next)
        stop = colourToPoint(text, from, next, language, background, *rules, highlight);
    // Ahead of what is looked at, a text whose line ends all lie in comments
    // or literals is coloured only about twice as far as asked each time.
    const int giveUp = mayStopShort ? static_cast<int>(std::min<long long>(INT_MAX, 2LL * end - from + 1)) : INT_MAX;
    if (stop < 0)
        stop = colourToFreshEnd(text, from, end, language, background, highlight, giveUp);
    std::vector<int> found = findResumePoints(text, from, stop, *rules);
    if (from == point)
        found.insert(found.begin(), from);
    points.replace(from, stop + 1, found);
    return stop;
}

void colorizeLinePart(TextCell *text, int from, int to, int language, int background, const SearchHighlight *shown,
                      ResumePoints &points) {
    if (!colorizing(language))
        return;
    const SearchHighlight &highlight = shown != nullptr ? *shown : noHighlight;
    const std::optional<ResumeRules> rules = resumeRulesFor(language, background, highlight);
    if (!rules)
        points.clear();
    const int point = rules ? points.lastAtOrBefore(from) : -1;
    const int start = freshLineStartAfter(text, std::max(from, 0), std::max(point, 0));
    paintCells(text, start, to - start, classColour(background, clrText));
    colorizePlainBlock(text, start, to, language, background, highlight, {start});
    if (!rules)
        return;
    std::vector<int> found = findResumePoints(text, start, to, *rules);
    if (start == point)
        found.insert(found.begin(), start);
    points.replace(start, to, found);
}
