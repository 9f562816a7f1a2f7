/*
 * Draws a pane of line numbers, one per row. Each row shows firstLine plus its row index,
 * zero-padded to the digit width and followed by the separator. Rows past the document's last line
 * show only blanks and the separator.
 */
#include "editor/line_numbers.h"

#include "editor/edit_view.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {
constexpr uchar paneColour = 241;                   // blue on white
constexpr char separator = static_cast<char>(179);  // a vertical line
constexpr int maxDigits = 64;
}  // namespace

// digits is one less than the pane's width; a pane 6 columns wide gets 5 digit columns.
LINEWND::LINEWND(const TRect &bounds, EDITDATA *anEditor)
    : TView(bounds), editor(anEditor), digits(bounds.b.x - bounds.a.x - 1) {}

void LINEWND::draw() {
    // Clamping keeps the formatted text inside number, which holds maxDigits plus room for an
    // int's digits and the separator.
    int width = std::clamp(digits, 0, maxDigits);
    // Rows below the last line the caret can stand on get no number.
    long long lastLine = editor != nullptr && editor->document != nullptr ? editor->document->lineFeeds + 1LL : INT_MAX;
    for (int i = 0; i < size.y; ++i) {
        char number[maxDigits + 24];
        // Adding 0LL makes the sum long long, so firstLine + i cannot overflow int.
        int n = firstLine + 0LL + i <= lastLine
                    ? std::snprintf(number, sizeof number, "%0*d%c", width, firstLine + i, separator)
                    : std::snprintf(number, sizeof number, "%*s%c", width, "", separator);
        TDrawBuffer b;
        b.moveStr(0, std::string_view(number, static_cast<size_t>(std::max(n, 0))), paneColour);
        writeLine(0, i, width + 1, 1, b);
    }
}
