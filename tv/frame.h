// Window frames and scroll bars.
#pragma once

#include <string>

#include "tv/view.h"

// The border of its owner, drawn according to the owner's flags and state, and the mouse handling
// for the owner's close, zoom, move and resize.
class TFrame : public TView {
public:
    explicit TFrame(const TRect &bounds);
    void draw() override;
    void handleEvent(TEvent &event) override;
    void setState(ushort aState, bool enable) override;
    const TPalette &getPalette() const override;

private:
    void postToWindow(ushort command);
};

// Part codes come in groups of four (back arrow, forward arrow, back page, forward page), which
// scrollStep relies on.
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4, sbDownArrow = 5,
              sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;
constexpr ushort sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect &bounds);
    void draw() override;
    void handleEvent(TEvent &event) override;
    const TPalette &getPalette() const override;
    virtual void scrollDraw();
    virtual int scrollStep(int part);
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax);
    void setStep(int aPgStep, int aArStep);
    void setValue(int aValue);

    // value always lies in [minVal, maxVal] once setParams has run.
    int value = 0, minVal = 0, maxVal = 0, pgStep = 1, arStep = 1;
    // Arrow, arrow, page area, indicator characters.
    uchar chars[5];

private:
    // The indicator's cell along the bar, from 1 to getSize() - 2.
    int getPos() const;
    int getSize() const;
    // Which part code lies under a point in the bar's own coordinates.
    int partAt(TPoint local) const;
};
