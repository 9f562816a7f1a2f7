#include "app/enhanced_status_line.h"

#include <cstdint>

#include "tv/message_target.h"

EnhancedStatusLine::EnhancedStatusLine(const TRect &bounds, TStatusDef &aDefs) : TStatusLine(bounds, aDefs) {}

void EnhancedStatusLine::draw() {
    TStatusLine::draw();
    for (size_t i = 0; i < partList.size(); ++i) {
        const StatusPart &part = partList[i];
        if (i > 0)
            writeChar(part.left - 1, 0, '\xB3', 1, 1);
        if (!part.text.empty())
            writeStr(part.left, 0, part.text, 1);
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
