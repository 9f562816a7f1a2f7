// The colouring as first written: one plain loop per pass over every cell.
// Kept as the yardstick the faster colouring must equal cell for cell.
#include "colour_reference.h"

#include <algorithm>

#include "settings/pennix_cfg.h"
#include "syntax/keywords.h"
#include "syntax/languages.h"

namespace {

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

bool colorizing(int language) { return keywordTableFor(language) && getBoolSetting("COLORIZE"); }

// Whether a comment start lies in a quoted literal opened before it on its
// line. Asked for positions in ascending order, it follows the line forward
// instead of scanning it again from its start, so a long line stays linear.
class LiteralTracker {
public:
    explicit LiteralTracker(const TextCell *cells) : text(cells) {}

    bool insideLiteral(int pos) {
        // Back to the line start, or to where the line was followed up to.
        int back = pos;
        while (back > std::max(next, 0) && text[back - 1].ch != lineEnd)
            --back;
        if (back > next || next < 0 || pos < next) {
            while (back > 0 && text[back - 1].ch != lineEnd)
                --back;
            next = back;
            open = 0;
        }
        for (; next < pos; ++next) {
            unsigned char c = text[next].ch;
            if (c == lineEnd)
                open = 0;
            else if (!open) {
                if (c == '\'' || c == '"')
                    open = c;
            } else if (c == open && !(next > 0 && text[next - 1].ch == '\\')) {
                open = 0;
            }
        }
        return open != 0;
    }

private:
    const TextCell *text;
    int next = -1;  // the cell up to which the line has been followed
    unsigned char open = 0;
};

// Preceded by a backslash that is not itself escaped.
bool isEscaped(const TextCell *text, int pos) {
    return pos > 0 && text[pos - 1].ch == '\\' && !(pos > 1 && text[pos - 2].ch == '\\');
}

// Index of the line end that ends a line comment starting at pos, or of the
// terminator; a backslash as the last thing before a line end (white space and
// empty lines after it allowed) carries the comment on.
int lineCommentEnd(const TextCell *text, int pos) {
    int e = pos;
    for (;;) {
        while (text[e].ch && text[e].ch != lineEnd)
            ++e;
        if (!text[e].ch)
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
    while (text[pos].ch && text[pos].ch != lineEnd)
        ++pos;
    return text[pos].ch ? pos + 1 : pos;
}

void paintComments(TextCell *text, int start, int end, int language, unsigned char comment) {
    if (language == langAssembly) {
        for (int i = start; i < end && text[i].ch;) {
            if (text[i].ch != ';') {
                ++i;
                continue;
            }
            int stop = pastLineEnd(text, i);
            paintCells(text, i, stop - i, comment);
            i = stop;
        }
        return;
    }

    // Block comments first: "/*" after '/' is the tail of "//", not a comment.
    LiteralTracker blockStarts(text);
    for (int i = start; i < end && text[i].ch;) {
        if (text[i].ch != '/' || text[i + 1].ch != '*' || (i > 0 && text[i - 1].ch == '/') ||
            blockStarts.insideLiteral(i)) {
            ++i;
            continue;
        }
        // The close is searched from the '/' on, so "/*/" is a whole comment.
        int j = i;
        while (text[j].ch && !(text[j].ch == '*' && text[j + 1].ch == '/'))
            ++j;
        int stop = text[j].ch ? j + 2 : j;
        paintCells(text, i, stop - i, comment);
        i = stop;
    }

    LiteralTracker lineStarts(text);
    for (int i = start; i < end && text[i].ch;) {
        if (text[i].ch != '/' || text[i + 1].ch != '/' || isCommentColoured(text[i]) || lineStarts.insideLiteral(i)) {
            ++i;
            continue;
        }
        int e = lineCommentEnd(text, i + 2);
        int stop = text[e].ch ? e + 1 : e;
        paintCells(text, i, stop - i, comment);
        i = stop;
    }
}

void paintKeywords(TextCell *text, int start, int end, const KeywordTable &table, int background) {
    const auto directive = static_cast<unsigned char>(table.directiveChar);
    const unsigned char plain = classColour(background, clrText);
    for (int p = start; p < end && text[p].ch;) {
        TextCell &cell = text[p];
        if (isCommentColoured(cell)) {
            ++p;
            continue;
        }
        if ((isWordChar(cell.ch) || cell.ch == directive) && (p == 0 || !isWordChar(text[p - 1].ch))) {
            int matched;
            if (const KeywordEntry *row = lookupKeyword(table, text + p, matched)) {
                paintCells(text, p, matched, classColour(background, row->colorClass));
                p += matched;
                continue;
            }
        }
        if (cell.colour == highlightColour)
            cell.colour = plain;
        ++p;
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

void paintTokens(TextCell *text, int start, int end, int language, const KeywordTable &table, int background,
                 const SearchHighlight &highlight) {
    const unsigned char number = classColour(background, clrNumber);
    const unsigned char literal = classColour(background, clrString);
    for (int p = start; p < end && text[p].ch;) {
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

// The range [start, end) held at the terminator.
int endWithinText(const TextCell *text, int start, int end) {
    for (int i = start; i < end; ++i)
        if (!text[i].ch)
            return i;
    return std::max(start, end);
}

void colorizePlainBlock(TextCell *text, int start, int end, int language, int background,
                        const SearchHighlight *highlight) {
    const SearchHighlight none;
    const KeywordTable &table = *keywordTableFor(language);
    paintComments(text, start, end, language, classColour(background, clrComment));
    paintKeywords(text, start, end, table, background);
    paintTokens(text, start, end, language, table, background, highlight != nullptr ? *highlight : none);
}

}  // namespace

void referenceColorizeBlock(TextCell *text, int start, int end, int language, int background,
                            const SearchHighlight *highlight) {
    start = std::max(start, 0);
    end = endWithinText(text, start, end);
    if (!colorizing(language)) {
        paintCells(text, start, end - start, classColour(background, clrText));
        return;
    }
    colorizePlainBlock(text, start, end, language, background, highlight);
}

int referenceRestartBefore(const TextCell *text, int pos) {
    pos = std::max(pos, 0);
    while (pos > 0 && !isFreshLineEnd(text, pos - 1))
        --pos;
    return pos;
}

int referenceColorizeRange(TextCell *text, int start, int end, int language, int background,
                           const SearchHighlight *highlight) {
    if (!colorizing(language))
        return end;
    // Out to whole lines, and over every line end a comment or literal runs past.
    start = referenceRestartBefore(text, start);
    end = endWithinText(text, start, end);
    for (;;) {
        while (text[end].ch && !isFreshLineEnd(text, end))
            ++end;
        paintCells(text, start, end - start, classColour(background, clrText));
        colorizePlainBlock(text, start, end, language, background, highlight);
        if (!text[end].ch || isFreshLineEnd(text, end))
            return end;
        // A comment opened in the range now runs on past it, and what follows
        // its close was coloured for the old text: take in twice as much.
        end = endWithinText(text, end, end + (end - start) + 1);
    }
}
