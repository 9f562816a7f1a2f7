// Layout of C-like code while it is typed: the indentation of a new line and
// the moves of a brace or '#' typed alone on its line. Text changes only
// through typeChar, insertTab and insertText, so undo, colouring and the
// other views follow from those.
#include "editor/formatting.h"

#include <algorithm>
#include <cstring>

#include "editor/edit_view.h"
#include "editor/line_scan.h"
#include "editor/undo_ring.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "syntax/keywords.h"
#include "syntax/languages.h"

namespace {
int tabWidthOf(const EditDocument *doc) { return std::max(1, doc->tabWidth); }

bool formatsBraces(const EditDocument *doc) {
    return (doc->language == langC || doc->language == langResource) && autoFormatSetting();
}

// Column of the first non-blank character of the line holding p.
int indentationOf(EDITDATA *view, int p) {
    return view->columnOf(pastBlanks(view->document, lineStartOf(view->document, p)));
}

// Puts column k at the anchor: tabs (or their spaces) first, then spaces.
void writeIndentation(EDITDATA *view, int k) {
    int w = tabWidthOf(view->document);
    for (; k >= w; k -= w)
        view->insertTab();
    for (; k > 0; --k)
        view->typeChar(' ');
}

// Removes the blanks in [from, to) and writes column k there instead; the
// caret ends just after the character that followed them.
void reindent(EDITDATA *view, int from, int to, int k) {
    recordMarker(view->document, view->undoPlace(), ukChainedBegin);
    view->anchor = from;
    view->caret = to;
    view->insertText("", 0);
    writeIndentation(view, k);
    view->caret = view->anchor = std::min(view->anchor + 1, view->document->length);
    recordMarker(view->document, view->undoPlace(), ukChainedEnd);
}

// Walks one line's cells back from end - 1 to first, counting parentheses
// outside literals and comments into balance; stops at a '(' that leaves
// the balance above 0 and answers the cell after it, else -1.
int openParenthesisIn(const EditDocument *doc, int first, int end, int &balance) {
    unsigned char quote = 0;
    for (int p = end - 1; p >= first; --p) {
        unsigned char c = doc->text[p].ch;
        if (commentCell(doc->text[p]))
            continue;
        if (quote != 0) {
            if (c == quote && !escapedAt(doc, p))
                quote = 0;
        } else if ((c == '\'' || c == '"') && !escapedAt(doc, p)) {
            quote = c;
        } else if (c == '(' && ++balance > 0) {
            return p + 1;
        } else if (c == ')') {
            --balance;
        }
    }
    return -1;
}

// Where the indentation of a new line after the line ending at lineEnd
// comes from: under an open parenthesis, or the first character of the
// statement's line, passing over directive lines.
int indentSource(const EditDocument *doc, int lineEnd) {
    int balance = 0;
    for (int end = lineEnd;;) {
        int s = lineStartOf(doc, end);
        int n = pastBlanks(doc, s);
        if (n < end && doc->text[n].ch == '#') {
            if (s == 0)
                return 0;
        } else {
            int open = openParenthesisIn(doc, n, end, balance);
            if (open >= 0)
                return open;
            if (balance == 0)
                return n;
            if (s == 0)
                return 0;
        }
        end = s - 1;
    }
}

bool startsControlWord(const EditDocument *doc, int p) {
    static const char *const words[] = {"if", "else", "do", "for", "while", "case"};
    for (const char *word : words) {
        int n = static_cast<int>(std::strlen(word));
        if (p + n > doc->length)
            continue;
        bool same = true;
        for (int i = 0; i < n && same; ++i)
            same = doc->text[p + i].ch == static_cast<unsigned char>(word[i]);
        if (same && !isWordChar(doc->text[p + n].ch))
            return true;
    }
    return false;
}

// The last character before p that is neither blank nor a line end, or -1.
int lastSignificantBefore(const EditDocument *doc, int p) {
    for (int q = p - 1; q >= 0; --q)
        if (!isBlankInLine(doc->text[q].ch) && doc->text[q].ch != '\n')
            return q;
    return -1;
}

// The line that a '{' on the line starting at braceLine belongs to: going up
// over directive lines and over lines that only close parentheses.
int statementLine(const EditDocument *doc, int braceLine) {
    int s = braceLine == 0 ? 0 : lineStartOf(doc, braceLine - 1);
    int balance = 0;
    for (;;) {
        int n = pastBlanks(doc, s);
        int end = lineEndOf(doc, s);
        if (n >= end || doc->text[n].ch != '#') {
            for (int p = end - 1; p >= n; --p) {
                unsigned char c = doc->text[p].ch;
                balance += c == '(' ? 1 : c == ')' ? -1 : 0;
                if (balance == 0 && (c == '(' || c == ')'))
                    break;
            }
            if (balance >= 0)
                return s;
        }
        if (s == 0)
            return s;
        s = lineStartOf(doc, s - 1);
    }
}

// The '{' that a '}' at close pairs with, or -1: directive lines and
// comments are passed over, literals are not.
int openingBraceBefore(const EditDocument *doc, int close) {
    int depth = 0;
    int lineFirst = lineStartOf(doc, close);
    for (int p = close - 1; p >= 0; --p) {
        if (p < lineFirst) {
            lineFirst = lineStartOf(doc, p);
            int n = pastBlanks(doc, lineFirst);
            if (n < p && doc->text[n].ch == '#') {
                p = lineFirst;  // the whole directive line is passed over
                continue;
            }
        }
        if (commentCell(doc->text[p]))
            continue;
        unsigned char c = doc->text[p].ch;
        if (c == '}')
            ++depth;
        else if (c == '{' && depth-- == 0)
            return p;
    }
    return -1;
}
}  // namespace

void autoIndent(EDITDATA *view) {
    EditDocument *doc = view->document;
    if (doc->text == nullptr || doc->language == langNone || !autoIndentSetting() || view->anchor == 0)
        return;
    InsertingScope inserting(doc);
    int newLineEnd = view->anchor - 1;
    ensureColoured(doc, view->anchor);
    int source = indentSource(doc, newLineEnd);
    int k = view->columnOf(source);
    int last = lastSignificantBefore(doc, newLineEnd);
    int w = tabWidthOf(doc);
    if (startsControlWord(doc, source)) {
        if (last < 0 || doc->text[last].ch != ';')
            k += w;
    } else if (last >= 0 && doc->text[last].ch == '{') {
        k = (indentationOf(view, last) + w) / w * w;
    }
    writeIndentation(view, k);
}

void formatOpenBrace(EDITDATA *view) {
    EditDocument *doc = view->document;
    int brace = view->anchor - 1;
    if (doc->text == nullptr || !formatsBraces(doc) || brace < 0 || doc->text[brace].ch != '{')
        return;
    InsertingScope inserting(doc);
    int m = lineStartOf(doc, brace);
    if (pastBlanks(doc, m) != brace)
        return;
    int k = indentationOf(view, statementLine(doc, m));
    reindent(view, m, brace, k);
}

void formatCloseBrace(EDITDATA *view) {
    EditDocument *doc = view->document;
    int brace = view->anchor - 1;
    if (doc->text == nullptr || !formatsBraces(doc) || brace < 0 || doc->text[brace].ch != '}')
        return;
    InsertingScope inserting(doc);
    int m = lineStartOf(doc, brace);
    if (m == 0 || pastBlanks(doc, m) != brace)
        return;
    ensureColoured(doc, brace);
    int match = openingBraceBefore(doc, brace);
    int k = match < 0 ? 0 : indentationOf(view, match);
    reindent(view, m, brace, k);
}

void formatDirective(EDITDATA *view) {
    EditDocument *doc = view->document;
    int hash = view->anchor - 1;
    if (doc->text == nullptr || !formatsBraces(doc) || hash < 0 || doc->text[hash].ch != '#')
        return;
    int s = lineStartOf(doc, hash);
    int f = pastBlanks(doc, s);
    if (f == s || f >= doc->length || doc->text[f].ch != '#')
        return;
    reindent(view, s, f, 0);
    view->scrollCaret(false);
}
