// A one-line text field with selection and horizontal scrolling. Its data
// record is maxLen + 1 bytes: the text and a terminating zero. The text is
// UTF-8: the cursor moves, and the keys edit, whole characters.
#pragma once

#include <string>

#include "tv/view.h"

class TInputLine : public TView {
public:
    TInputLine(const TRect &bounds, int aMaxLen);

    int dataSize() override;
    void getData(void *rec) override;
    void setData(void *rec) override;
    void draw() override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    void setState(ushort aState, bool enable) override;
    void selectAll(bool enable);
    // Replaces the text (cut to maxLen) and selects it.
    void setText(std::string_view text);

    std::string data;
    int maxLen;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;

private:
    bool handleKey(ushort keyCode, bool shift);
    void moveCursor(int pos, bool extend);
    void deleteSelection();
    void insertChar(std::string_view c);
    int mouseColumn(const TEvent &event) const;
    void makeVisible();
    int anchor = 0;
};
