/*
 * Draws the status line with numbered text parts that are set through messages. SB_SETPARTS
 * replaces all parts with one empty part per given start column, and SB_SETTEXT fills one part's
 * text by its 1-based number; both redraw. draw paints the base line, then each part at the column
 * textColumns gives it, with a separator in the column before every part but the first.
 */
#include "app/enhanced_status_line.h"

#include <algorithm>
#include <cstdint>

#include "tv/message_target.h"

namespace {
bool holdsFigure(const std::string &text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

EnhancedStatusLine::EnhancedStatusLine(const TRect &bounds, TStatusDef &aDefs) : TStatusLine(bounds, aDefs) {}

std::vector<int> EnhancedStatusLine::textColumns() const {
    std::vector<int> columns;
    int free = 0;  // the first column after the text before
    for (size_t i = 0; i < partList.size(); ++i) {
        // A long text pushes the parts after it to the right, separator and all.
        int left = i == 0 ? partList[i].left : std::max(partList[i].left, free + 1);
        columns.push_back(left);
        free = left + static_cast<int>(partList[i].text.size());
    }
    return columns;
}

void EnhancedStatusLine::draw() {
    TStatusLine::draw();
    std::vector<int> columns = textColumns();
    for (size_t i = 0; i < partList.size(); ++i) {
        const std::string &text = partList[i].text;
        int left = columns[i];
        // The right edge cuts the mode words; a figure shows whole or not at all.
        if (left + static_cast<int>(text.size()) > size.x && holdsFigure(text))
            break;
        if (i > 0)
            writeChar(left - 1, 0, '\xB3', 1, 1);
        if (!text.empty())
            writeStr(left, 0, text, 1);
    }
}

LRESULT EnhancedStatusLine::handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case SB_SETPARTS: {
        partList.clear();
        auto *columns = reinterpret_cast<const std::int32_t *>(lParam);
        for (WPARAM i = 0; columns != nullptr && i < wParam; ++i)
            partList.push_back(StatusPart{columns[i], {}});
        drawView();
        return 0;
    }
    case SB_SETTEXT: {
        // The low five bits of wParam hold the part number; 0 wraps to a huge index and is refused
        // below.
        unsigned index = static_cast<unsigned>(wParam & 0x1F) - 1u;
        if (index >= partList.size())
            return 0;
        partList[index].text = lParam != 0 ? reinterpret_cast<const char *>(lParam) : "";
        drawView();
        return 0;
    }
    default: return 0;
    }
}
