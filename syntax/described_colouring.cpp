#include "syntax/described_colouring.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "syntax/cell_scan.h"
#include "syntax/colorize.h"
#include "syntax/keywords.h"

namespace {

using cellscan::findChar;
using cellscan::pastWord;
using cellscan::wordChars;

constexpr unsigned char lineEnd = '\n';

// What a character may start, one bit each.
enum : unsigned char {
    startsWord = 1,        // letters, digits and '_'
    startsComment = 2,     // the first character of a comment marker
    startsQuote = 4,       // the first character of a quote
    startsRule = 8,        // '@', '[' or '$' of the language's rules
    startsDirective = 16,  // the keyword table's directive character
    startsHighlight = 32,  // the first character of the search text, in either case
};

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isAlnum(unsigned char c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Whether the cells from p hold s.
bool holds(const TextCell *text, int p, const char *s) {
    for (int i = 0; s[i]; ++i)
        if (text[p + i].ch != static_cast<unsigned char>(s[i]))
            return false;
    return true;
}

// Preceded by a backslash that is not itself escaped.
bool isEscaped(const TextCell *text, int pos) {
    return pos > 0 && text[pos - 1].ch == '\\' && !(pos > 1 && text[pos - 2].ch == '\\');
}

// Only blanks between the line's start and p.
bool firstOnLine(const TextCell *text, int p) {
    while (p > 0 && isSpaceOrTab(text[p - 1].ch))
        --p;
    return p == 0 || text[p - 1].ch == lineEnd;
}

class DescribedScan {
public:
    // A dry scan paints nothing: it only follows the tokens, to find the
    // line ends outside every comment and literal.
    DescribedScan(TextCell *cells, int stop, const LanguageDescription &description, int background,
                  const SearchHighlight *searchHighlight, bool dryRun = false)
        : text(cells), end(stop), language(description), keywords(description.keywords), back(background),
          comment(classColour(background, clrComment)), literal(classColour(background, clrString)),
          number(classColour(background, clrNumber)), keyword(classColour(background, clrKeyword)),
          directive(classColour(background, clrDirective)), highlight(searchHighlight),
          highlighting(searchHighlight != nullptr && searchHighlight->text[0] != 0), dry(dryRun) {
        markStarts();
    }

    void run(int p) {
        while (p < end) {
            const unsigned char s = starts[text[p].ch];
            p = s == 0 ? p + 1 : token(p, s);
        }
    }

    // The last line end before end that the tokens from p leave outside
    // them and that no backslash precedes, or -1.
    int lastFreshLineEnd(int p) {
        int fresh = -1;
        while (p < end) {
            const int next = findCharOrStart(p);
            if (next >= end)
                break;
            if (text[next].ch == lineEnd) {
                if (!(next > 0 && text[next - 1].ch == '\\'))
                    fresh = next;
                p = next + 1;
            } else {
                p = token(next, starts[text[next].ch]);
            }
        }
        return fresh;
    }

private:
    TextCell *text;
    const int end;
    const LanguageDescription &language;
    const KeywordFinder keywords;
    const int back;
    const unsigned char comment, literal, number, keyword, directive;
    const SearchHighlight *highlight;  // read only while highlighting
    const bool highlighting;
    const bool dry;
    std::array<unsigned char, 256> starts{};

    // The first cell from p that is a line end or may start a token, or end.
    int findCharOrStart(int p) const {
        while (p < end && starts[text[p].ch] == 0 && text[p].ch != lineEnd)
            ++p;
        return p;
    }

    void markStarts() {
        for (int c = 0; c < 256; ++c)
            if (wordChars[static_cast<std::size_t>(c)])
                starts[static_cast<std::size_t>(c)] = startsWord;
        for (const char *marker : language.lineComments)
            mark(marker[0], startsComment);
        for (const BlockCommentRule &rule : language.blockComments)
            mark(rule.open[0], startsComment);
        for (const QuoteRule &rule : language.quotes)
            mark(rule.open[0], startsQuote);
        if (language.rules & ruleDecorators)
            mark('@', startsRule);
        if (language.rules & ruleSections)
            mark('[', startsRule);
        if (language.rules & ruleReferences)
            mark('$', startsRule);
        if (language.keywords != nullptr && language.keywords->directiveChar != 0)
            mark(language.keywords->directiveChar, startsDirective);
        if (highlighting) {
            const auto first = static_cast<unsigned char>(highlight->text[0]);
            mark(static_cast<char>(first), startsHighlight);
            if (highlight->matchCase == 0 && isAlnum(first) && !isDigit(first))
                mark(static_cast<char>(first ^ 0x20), startsHighlight);
        }
    }
    void mark(char c, unsigned char what) { starts[static_cast<unsigned char>(c)] |= what; }

    void paint(int from, int to, unsigned char colour) {
        if (to > from && !dry)
            paintCells(text, from, to - from, colour);
    }

    // Something still open at end runs over the line end there.
    int openAtEnd(int from, unsigned char colour) {
        paint(from, end, colour);
        if (text[end].ch == lineEnd && !dry)
            text[end].colour = colour;
        return end;
    }

    int token(int p, unsigned char s) {
        int q = -1;
        if ((s & startsComment) && (q = commentAt(p)) >= 0)
            return q;
        if ((s & startsQuote) && (q = quoteAt(p)) >= 0)
            return q;
        if ((s & startsRule) && (q = ruleAt(p)) >= 0)
            return q;
        if (s & startsWord)
            return wordAt(p);
        if ((s & startsDirective) && (q = directiveAt(p)) >= 0)
            return q;
        if (s & startsHighlight)
            return highlightsIn(p, p + 1);
        return p + 1;
    }

    // Comments: the block openers first, then the line markers.
    int commentAt(int p) {
        for (const BlockCommentRule &rule : language.blockComments)
            if (holds(text, p, rule.open))
                return blockComment(p, rule);
        if ((language.rules & ruleCommentsAtBreak) && p > 0 && text[p - 1].ch != lineEnd &&
            std::strchr(language.commentBreaks, text[p - 1].ch) == nullptr)
            return -1;
        for (const char *marker : language.lineComments)
            if (holds(text, p, marker)) {
                const int stop = findChar(text, p, end, lineEnd);
                paint(p, stop, comment);
                return stop;
            }
        return -1;
    }

    int blockComment(int p, const BlockCommentRule &rule) {
        const int openLength = static_cast<int>(std::strlen(rule.open));
        const int closeLength = static_cast<int>(std::strlen(rule.close));
        int depth = 1;
        for (int q = p + openLength; q < end;) {
            if (holds(text, q, rule.close)) {
                q += closeLength;
                if (--depth == 0) {
                    paint(p, q, comment);
                    return q;
                }
            } else if (language.nestedComments && holds(text, q, rule.open)) {
                q += openLength;
                ++depth;
            } else {
                ++q;
            }
        }
        return openAtEnd(p, comment);
    }

    int quoteAt(int p) {
        if (isEscaped(text, p))
            return -1;
        if ((language.rules & ruleQuotesAtBreak) && p > 0 && wordChars[text[p - 1].ch])
            return -1;
        if ((language.rules & ruleCharLiterals) && text[p].ch == '\'' && text[p + 1].ch != '\\')
            return charLiteral(p);
        for (const QuoteRule &rule : language.quotes)
            if (holds(text, p, rule.open))
                return literalFrom(p, rule);
        return -1;
    }

    // A quote that is no literal is a label or a lifetime, and left plain.
    int charLiteral(int p) {
        int q = p + 1;
        if (text[q].ch == lineEnd || text[q].ch == 0 || text[q].ch == '\'')
            return p + 1;
        for (++q; text[q].ch >= 0x80 && text[q].ch < 0xC0; ++q) {  // the rest of one UTF-8 character
        }
        if (text[q].ch != '\'')
            return p + 1;
        paint(p + 1, q, literal);
        return q + 1;
    }

    // The contents between the quotes get the literal colour, the quotes keep theirs.
    int literalFrom(int p, const QuoteRule &rule) {
        const int n = static_cast<int>(std::strlen(rule.open));
        int q = p + n;
        while (q < end) {
            const unsigned char c = text[q].ch;
            if (rule.escapes && c == '\\') {
                q += text[q + 1].ch != 0 ? 2 : 1;
            } else if (c == lineEnd && !rule.multiLine) {
                paint(p + n, q, literal);
                return q;
            } else if (c == static_cast<unsigned char>(rule.open[0]) && holds(text, q, rule.open)) {
                paint(p + n, q, literal);
                return q + n;
            } else {
                ++q;
            }
        }
        if (rule.multiLine || q > end)  // over the line end, or an escaped one
            return openAtEnd(p + n, literal);
        paint(p + n, end, literal);
        return end;
    }

    // r"...", r#"..."#, br"...": closed by the quote and as many '#'.
    int rawString(int p, int wordEnd) {
        const int r = text[p].ch == 'b' ? p + 1 : p;
        if (wordEnd != r + 1 || text[r].ch != 'r')
            return -1;
        int hashes = 0;
        while (text[r + 1 + hashes].ch == '#')
            ++hashes;
        const int open = r + 1 + hashes;
        if (text[open].ch != '"')
            return -1;
        for (int q = open + 1; q < end; ++q) {
            if (text[q].ch != '"')
                continue;
            int h = 0;
            while (h < hashes && text[q + 1 + h].ch == '#')
                ++h;
            if (h == hashes) {
                paint(open + 1, q, literal);
                return q + 1 + hashes;
            }
        }
        return openAtEnd(open + 1, literal);
    }

    int ruleAt(int p) {
        const unsigned char c = text[p].ch;
        if (c == '$')
            return reference(p);
        if (!firstOnLine(text, p))
            return -1;
        if (c == '@') {
            int q = p + 1;
            while (wordChars[text[q].ch] || text[q].ch == '.')
                ++q;
            if (q == p + 1)
                return -1;
            paint(p, q, directive);
            return q;
        }
        // '[' of a section header, through its ']' on the same line.
        int q = p + 1;
        while (text[q].ch && text[q].ch != lineEnd && text[q].ch != ']')
            ++q;
        if (text[q].ch != ']')
            return -1;
        paint(p, q + 1, directive);
        return q + 1;
    }

    // $(...) and ${...} with what they hold (an unclosed one to its line
    // end), $x with one character, $$ left plain.
    int reference(int p) {
        const unsigned char open = text[p + 1].ch;
        if (open == '$')
            return p + 2;
        if (open != '(' && open != '{') {
            if (open == 0 || open == lineEnd || isSpaceOrTab(open))
                return p + 1;
            paint(p, p + 2, keyword);
            return p + 2;
        }
        const unsigned char close = open == '(' ? ')' : '}';
        int depth = 0, q = p + 1;
        for (; text[q].ch && text[q].ch != lineEnd; ++q) {
            if (text[q].ch == open)
                ++depth;
            else if (text[q].ch == close && --depth == 0) {
                ++q;
                break;
            }
        }
        paint(p, q, keyword);
        return q;
    }

    int directiveAt(int p) {
        if (p > 0 && wordChars[text[p - 1].ch])
            return -1;
        int matched;
        const KeywordEntry *row = keywords.at(text + p, matched);
        if (row == nullptr)
            return -1;
        paint(p, p + matched, classColour(back, row->colorClass));
        return highlightsIn(p, p + matched);
    }

    int wordAt(int p) {
        if (p > 0 && wordChars[text[p - 1].ch])  // the rest of a word cut by a highlight
            return highlightsIn(p, pastWord(text, p + 1, end));
        int q = pastWord(text, p + 1, end);
        if (language.rules & ruleRawStrings) {
            if (const int raw = rawString(p, q); raw >= 0)
                return raw;
        }
        if (language.numbers && isDigit(text[p].ch)) {
            q = numberEnd(p, q);
            paint(p, q, number);
        } else if (!dry) {
            int matched;
            if (const KeywordEntry *row = keywords.word(text + p, q - p, matched))
                paint(p, p + matched, classColour(back, row->colorClass));
        }
        return highlightsIn(p, q);
    }

    // A number takes the word it starts and, unless it has a base prefix,
    // one fraction and signed exponents: 0x1F, 1_000, 1.5e-3, 2j, 10u8.
    int numberEnd(int p, int wordEnd) {
        const unsigned char x = text[p + 1].ch | 0x20;
        if (text[p].ch == '0' && (x == 'x' || x == 'b' || x == 'o'))
            return wordEnd;
        int q = wordEnd;
        bool fraction = false;
        for (;;) {
            const unsigned char c = text[q].ch;
            if (c == '.' && !fraction && isDigit(text[q + 1].ch))
                fraction = true;
            else if (!((c == '+' || c == '-') && (text[q - 1].ch | 0x20) == 'e' && isDigit(text[q + 1].ch)))
                return q;
            q = pastWord(text, q + 1, end);
        }
    }

    // The search text wherever it starts in [from, to); answers the cell
    // after the last one painted, and to at least.
    int highlightsIn(int from, int to) {
        if (!highlighting)
            return to;
        int p = from;
        while (p < to) {
            const int matched = (starts[text[p].ch] & startsHighlight) ? highlightAt(p) : 0;
            if (matched == 0) {
                ++p;
                continue;
            }
            paint(p, p + matched, highlightColour);
            p += matched;
        }
        return std::max(p, to);
    }

    int highlightAt(int p) const {
        int matched;
        const char directiveChar = language.keywords != nullptr ? language.keywords->directiveChar : 0;
        if (compareKeyword(text + p, highlight->text, directiveChar, matched, highlight->matchCase == 0, false) != 0)
            return 0;
        if (highlight->wholeWord && ((p > 0 && isAlnum(text[p - 1].ch)) || isAlnum(text[p + matched].ch)))
            return 0;
        return matched;
    }
};

// A patch line's colour, by its first characters.
unsigned char patchLineColour(const TextCell *text, int lineStart, int background) {
    if (holds(text, lineStart, "diff") || holds(text, lineStart, "--- ") || holds(text, lineStart, "+++ ") ||
        holds(text, lineStart, "@@"))
        return classColour(background, clrDirective);
    if (text[lineStart].ch == '+')
        return classColour(background, clrComment);
    if (text[lineStart].ch == '-')
        return classColour(background, clrString);
    return classColour(background, clrText);
}

// Every line whole in its colour, its line end left plain: nothing runs on
// from one line to the next.
void colourPatchLines(TextCell *text, int start, int end, int background) {
    int lineStart = cellscan::lineStartAt(text, start);
    for (int p = start; p < end;) {
        const int stop = findChar(text, p, end, lineEnd);
        paintCells(text, p, stop - p, patchLineColour(text, lineStart, background));
        p = lineStart = stop + 1;
    }
}

}  // namespace

void colourDescribed(TextCell *text, int start, int end, const LanguageDescription &language, int background,
                     const SearchHighlight *highlight) {
    if (language.rules & rulePatchLines) {
        colourPatchLines(text, start, end, background);
        if (highlight == nullptr || highlight->text[0] == 0)
            return;
    }
    DescribedScan(text, end, language, background, highlight).run(start);
}

int describedRestartBefore(const TextCell *text, int from, int target, const LanguageDescription &language,
                           const SearchHighlight *highlight) {
    // A dry scan only reads the cells.
    DescribedScan scan(const_cast<TextCell *>(text), target, language, 0, highlight, true);
    const int fresh = scan.lastFreshLineEnd(from);
    return fresh >= 0 ? fresh + 1 : from;
}
