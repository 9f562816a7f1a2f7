// The status line: key bindings shown at the bottom of the screen.
#pragma once

#include <string>
#include <string_view>

#include "tv/view.h"

class TStatusItem {
public:
    TStatusItem(std::string_view aText, ushort aKey, ushort aCommand, TStatusItem *aNext = nullptr)
        : next(aNext), text(aText), keyCode(aKey), command(aCommand) {}
    TStatusItem *next;
    std::string text;  // empty: a key binding without a visible item
    ushort keyCode;
    ushort command;
};

class TStatusDef {
public:
    TStatusDef(ushort aMin, ushort aMax, TStatusItem *someItems = nullptr, TStatusDef *aNext = nullptr)
        : next(aNext), min(aMin), max(aMax), items(someItems) {}
    TStatusDef *next;
    ushort min, max;
    TStatusItem *items;
};

TStatusDef &operator+(TStatusDef &s1, TStatusItem &s2);
TStatusDef &operator+(TStatusDef &s1, TStatusDef &s2);

class TStatusLine : public TView {
public:
    // Takes ownership of the definitions and their items.
    TStatusLine(const TRect &bounds, TStatusDef &aDefs);
    ~TStatusLine() override;
    void draw() override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    virtual std::string hint(ushort aHelpCtx);
    void update();

    TStatusItem *items = nullptr;
    TStatusDef *defs;

protected:
    void drawSelect(TStatusItem *selected);

private:
    void findItems();
    TStatusItem *itemMouseIsIn(TPoint mouse);
    TStatusItem *selectedItem = nullptr;
};
