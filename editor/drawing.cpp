// Painting the editor view from the document's cells. Colours come from the
// cells; only selected text, the two matched brackets and page-break markers
// are drawn in colours of their own. Every byte goes to the screen as one
// cell, which the screen shows as its code page 437 glyph.
#include <algorithm>
#include <string_view>
#include <vector>

#include "editor/edit_document.h"
#include "editor/messages.h"
#include "editor/text_changes.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"

namespace {
constexpr std::string_view pageBreakMarker = "+--------- Page Break ---------+";
constexpr uchar selectionColour = colorTable[clrSelectionBackground] * 16 + colorTable[clrSelectionText];
// Magenta is no colour class's; dark on the white page, light on the grey
// one, and either way still magenta with eight colours.
constexpr uchar bracketForeground(int background) { return background == 8 ? 13 : 5; }

// The offset after the line feed that ends the line holding p, or the length.
int nextLine(const EditDocument *doc, int p) {
    while (p < doc->length && doc->text[p].ch != '\n')
        ++p;
    return p < doc->length ? p + 1 : p;
}
}  // namespace

// Draws the text line at p on the given row.
void EDITDATA::drawRow(int p, int row, int tab) {
    const EditDocument *doc = document;
    const TextCell *text = doc->text;
    const int w = std::min<int>(size.x, maxViewWidth);
    const uchar empty = static_cast<uchar>(doc->background * 16);
    const int lo = std::min(anchor, caret), hi = std::max(anchor, caret);

    // Characters left of the view count one column each, a tab included.
    for (int skip = leftColumn; skip > 0 && p < doc->length && text[p].ch != '\n'; --skip)
        ++p;
    TDrawBuffer b;
    int x = 0;
    if (p < doc->length && text[p].ch == '\f') {
        b.moveStr(0, pageBreakMarker, lo <= p && p < hi ? selectionColour : static_cast<uchar>(doc->background));
        x = static_cast<int>(pageBreakMarker.size());
        ++p;
    }
    for (; p < doc->length && text[p].ch != '\n' && x < w; ++p) {
        uchar colour = text[p].colour;
        if (lo <= p && p < hi)
            colour = selectionColour;
        else if (p != 0 && (p == bracketMark[0] || p == bracketMark[1]))
            colour = static_cast<uchar>(doc->background * 16 + bracketForeground(doc->background));
        if (text[p].ch == '\t') {
            int spaces = std::min(tab - x % tab, w - x);
            b.moveChar(x, ' ', colour, spaces);
            x += spaces;
        } else {
            b.putChar(x, static_cast<char>(text[p].ch));
            b.putAttribute(x, colour);
            ++x;
        }
    }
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
        std::vector<int> starts;
        int needed = topOffset;
        for (int p = topOffset, line = lineOfOffset(doc, topOffset);
             static_cast<int>(starts.size()) < size.y && p < doc->length; ++line) {
            starts.push_back(p);
            int next = line >= doc->lineFeeds ? doc->length : nextLine(doc, p);
            // A row shows at most leftColumn + w characters of its line.
            needed = std::max(needed, static_cast<int>(std::min<long long>(next, 0LL + p + leftColumn + w)));
            p = next;
        }
        // The colours of every cell on screen must be final before they are copied.
        ensureColouredBetween(this, topOffset, needed);
        int tab = std::max(1, getIntSetting("TAB_INDENT"));
        for (int p : starts)
            drawRow(p, row++, tab);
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
