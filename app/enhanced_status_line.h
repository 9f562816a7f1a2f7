// The status line with numbered text parts the document windows fill.
#pragma once

#include <string>
#include <vector>

#include "tv/message_target.h"
#include "tv/status_line.h"

struct StatusPart {
    int left;  // screen column where the part's text begins
    std::string text;
};

class EnhancedStatusLine : public TStatusLine, public TMessageTarget {
public:
    EnhancedStatusLine(const TRect &bounds, TStatusDef &aDefs);
    void draw() override;
    LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    const std::vector<StatusPart> &parts() const { return partList; }
    int partCount() const { return static_cast<int>(partList.size()); }

private:
    // The column where each part's text is drawn: its own, or further right
    // so that no text is covered by the separator of the part after it.
    std::vector<int> textColumns() const;

    std::vector<StatusPart> partList;
};
