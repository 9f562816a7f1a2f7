// Painting the editor view from the document's cells. Colours come from the
// cells; only selected text, the two matched brackets and page-break markers
// are drawn in colours of their own. A UTF-8 character takes its screen
// columns; every other byte takes one cell, shown as its code page 437 glyph.
#include <algorithm>
#include <string_view>
#include <vector>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"

namespace {
constexpr std::string_view pageBreakMarker = "+--------- Page Break ---------+";
constexpr uchar selectionColour = colourTable[clrSelectionBackground] * 16 + colourTable[clrSelectionText];
// Magenta is no colour class's; dark on the white page, light on the grey
// one, and either way still magenta with eight colours.
constexpr uchar bracketForeground(int background) { return background == 8 ? 13 : 5; }

// The offset after the line feed that ends the line holding p, or the length.
int nextLine(const EditDocument *doc, int p) {
    p = lineEndOf(doc, p);
    return p < doc->length ? p + 1 : p;
}
}  // namespace

// Draws a text line on the given row from `from`, the first character at
// or left of the view's left edge (leftColumn).
void EDITDATA::drawRow(LinePosition from, int row, int tab) {
    const EditDocument *doc = document;
    const TextCell *text = doc->text;
    const int w = std::min<int>(size.x, maxViewWidth);
    const uchar empty = static_cast<uchar>(doc->background * 16);
    const int lo = std::min(anchor, caret), hi = std::max(anchor, caret);

    int p = from.offset;
    TDrawBuffer b;
    int x = from.column - leftColumn;  // below 0 while a character straddles the left edge
    if (p < doc->length && text[p].ch == '\f') {
        b.moveStr(0, pageBreakMarker, lo <= p && p < hi ? selectionColour : static_cast<uchar>(doc->background));
        x = static_cast<int>(pageBreakMarker.size());
        ++p;
    }
    while (p < doc->length && text[p].ch != '\n' && x < w) {
        uchar colour = text[p].colour;
        if (lo <= p && p < hi)
            colour = selectionColour;
        else if (p != 0 && (p == bracketMark[0] || p == bracketMark[1]))
            colour = static_cast<uchar>(doc->background * 16 + bracketForeground(doc->background));
        unsigned char ch = text[p].ch;
        if (ch >= ' ' && ch < 0x80 && x >= 0) {  // the common case first
            b.putChar(x, static_cast<char>(ch));
            b.putAttribute(x++, colour);
            ++p;
            continue;
        }
        CharacterCell c = characterCellAt(doc, p, leftColumn + x, tab);
        if (ch == '\t' || x < 0 || x + c.columns > w) {
            // A tab, or a character cut by an edge of the view: blanks.
            int left = std::max(x, 0), right = std::min(x + c.columns, w);
            b.moveChar(left, ' ', colour, right - left);
        } else {
            b.putChar(x, static_cast<char>(ch));
            b.putCharacter(x, c.shown, c.columns, colour);
        }
        x += c.columns;
        p += c.length;
    }
    x = std::max(x, 0);
    if (x < w)
        b.moveChar(x, ' ', empty, w - x);
    writeLine(0, row, w, 1, b);
}

void EDITDATA::draw() {
    EditDocument *doc = document;
    const int w = std::min<int>(size.x, maxViewWidth);
    int row = 0;
    if (doc != nullptr && doc->text != nullptr) {
        // The lines on screen; the last line of the text runs to its end
        // without a search, which matters when it is very long.
        // Each line's first character on screen, found from the column
        // marks, so a long line is not walked from its start.
        int tab = std::max(1, tabIndentSetting());
        std::vector<LinePosition> starts;
        int needed = topOffset;
        for (int p = topOffset, line = lineOfOffset(doc, topOffset);
             static_cast<int>(starts.size()) < size.y && p < doc->length; ++line) {
            LinePosition from = positionAtColumn(doc, p, leftColumn, tab);
            starts.push_back(from);
            int next = line >= doc->lineFeeds ? doc->length : nextLine(doc, from.offset);
            // A row shows at most four bytes per column.
            needed = std::max(needed, static_cast<int>(std::min<long long>(next, 0LL + from.offset + 4LL * w + 4)));
            p = next;
        }
        // The colours of every cell on screen must be final before they are copied.
        ensureColouredBetween(document, topOffset, needed);
        for (LinePosition from : starts)
            drawRow(from, row++, tab);
    }
    TDrawBuffer blank;
    blank.moveChar(0, ' ', doc != nullptr ? static_cast<uchar>(doc->background * 16) : getColor(1), w);
    for (; row < size.y; ++row)
        writeLine(0, row, w, 1, blank);
    if (doc != nullptr && doc->textChanged) {
        doc->textChanged = 0;
        notifyOwner(WM_COMMAND, EN_TEXTCHANGED, reinterpret_cast<LPARAM>(this));
    }
}
