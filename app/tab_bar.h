// The row of tabs under the menu bar: one tab per open document window, the
// active one highlighted, with a close button and a list button at the right.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tv/message_target.h"
#include "tv/view.h"

class DWINFO;

// One tab. Each tab sits in two lists at once: the order shown on the bar
// (left to right) and the order of activation (the active tab first).
// Known of old as _singleTab (and the bar as _tabStruct); C++ reserves names
// that begin with an underscore and a capital or that begin with an
// underscore at global scope, so both drop the underscore.
struct singleTab {
    std::string label;  // the window's tab text after its last '/'
    singleTab *prevShown = nullptr, *nextShown = nullptr;
    singleTab *prevRecent = nullptr, *nextRecent = nullptr;
    DWINFO *window = nullptr;  // identifies the tab in every message
    int shown = 0;             // the last draw put it on the bar
    int modified = 0;          // a '*' follows the label
    TRect bounds;              // columns covered, separator included; rows 0 to 1
};

class tabStruct : public TView, public TMessageTarget {
public:
    explicit tabStruct(const TRect &bounds);
    ~tabStruct() override;

    void draw() override;
    void handleEvent(TEvent &event) override;
    LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    singleTab *firstShown = nullptr, *lastShown = nullptr;
    singleTab *firstRecent = nullptr, *lastRecent = nullptr;
    TMessageTarget *application = nullptr;  // receives the tab notifications

    // Console attributes of the bar: plain, the active tab, the two buttons.
    static constexpr uchar plainAttr = 112, activeAttr = 240, buttonAttr = 114;

private:
    singleTab *find(const void *window) const;
    void addTab(const char *text, DWINFO *window);
    void removeTab(singleTab *tab);
    void selectTab(singleTab *tab);
    void freeAll();
    void notify(unsigned code, singleTab *tab);
    void tabMenu();

    std::vector<std::unique_ptr<singleTab>> tabs;  // owns every tab, in no order
};
