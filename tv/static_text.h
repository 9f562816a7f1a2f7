// Fixed texts in dialogs: static text and labels that lead to a control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

class TStaticText : public TView {
public:
    TStaticText(const TRect &bounds, std::string_view aText);
    void draw() override;
    const TPalette &getPalette() const override;
    virtual std::string getText() const { return text; }

protected:
    std::string text;
};

// A ~hot~ text: a click or its hot key (Alt+letter, or the letter alone when
// the focused control passes it on) focuses the linked control.
class TLabel : public TStaticText {
public:
    TLabel(const TRect &bounds, std::string_view aText, TView *aLink);
    void draw() override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    void shutDown() override;

    TView *link;
    bool light = false;

private:
    void focusLink(TEvent &event);
};

// Breaks text into lines of at most width characters, at spaces where it can;
// '\n' ends a line.
std::vector<std::string> wrapText(std::string_view text, int width);
