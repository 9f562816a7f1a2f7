/*
 * Keeps the bar's tabs in two intrusive lists over one owning vector: the shown list gives
 * left-to-right order, the recent list gives activation order with firstRecent as the active tab.
 * Messages add, remove, select, rename or mark tabs and then redraw. Draw lays out as many
 * shown-list tabs as fit and sets each tab's shown flag, which later selections and clicks read.
 * Clicks on a tab, the close button or the list button go back to application as WM_NOTIFY
 * records.
 */
#include "app/tab_bar.h"

#include <cstring>

#include "app/tab_menu.h"
#include "tv/draw_buffer.h"
#include "windows/dwinfo.h"
#include "windows/window_messages.h"

namespace {
// The two intrusive lists, each by its own pair of links.
struct ShownLinks {
    // Traits that pick one pair of links, so unlink and pushFront serve both lists.
    static _singleTab *&prev(_singleTab *t) { return t->prevShown; }
    static _singleTab *&next(_singleTab *t) { return t->nextShown; }
};
struct RecentLinks {
    static _singleTab *&prev(_singleTab *t) { return t->prevRecent; }
    static _singleTab *&next(_singleTab *t) { return t->nextRecent; }
};

// Detaches t, repointing its neighbours or, at an end, first or last; t's own links are cleared so
// it can be pushed again.
template<class Links>
void unlink(_singleTab *&first, _singleTab *&last, _singleTab *t) {
    (Links::prev(t) != nullptr ? Links::next(Links::prev(t)) : first) = Links::next(t);
    (Links::next(t) != nullptr ? Links::prev(Links::next(t)) : last) = Links::prev(t);
    Links::prev(t) = Links::next(t) = nullptr;
}

template<class Links>
void pushFront(_singleTab *&first, _singleTab *&last, _singleTab *t) {
    Links::prev(t) = nullptr;
    Links::next(t) = first;
    (first != nullptr ? Links::prev(first) : last) = t;
    first = t;
}

// The text after the last '/', capped at 259 characters; null gives an empty label.
std::string labelOf(const char *text) {
    if (text == nullptr)
        return {};
    const char *slash = std::strrchr(text, '/');
    std::string label = slash != nullptr ? slash + 1 : text;
    if (label.size() > 259)
        label.resize(259);
    return label;
}
}  // namespace

_tabStruct::_tabStruct(const TRect &bounds) : TView(bounds) {
    options |= ofFirstClick;
    eventMask |= evMouseUp | evMouseMove;
    growMode = gfGrowHiX;
    handleMessage(WM_CREATE, 0, 0);
}

_tabStruct::~_tabStruct() { handleMessage(WM_CLOSE, 0, 0); }

_singleTab *_tabStruct::find(const void *window) const {
    for (_singleTab *t = firstShown; t != nullptr; t = t->nextShown)
        if (t->window == window)
            return t;
    return nullptr;
}

// A null window or one that already has a tab is ignored; a new tab becomes leftmost and active.
void _tabStruct::addTab(const char *text, DWINFO *window) {
    if (window == nullptr || find(window) != nullptr)
        return;
    auto tab = std::make_unique<_singleTab>();
    tab->label = labelOf(text);
    tab->window = window;
    pushFront<ShownLinks>(firstShown, lastShown, tab.get());
    pushFront<RecentLinks>(firstRecent, lastRecent, tab.get());
    tabs.push_back(std::move(tab));
}

void _tabStruct::removeTab(_singleTab *tab) {
    unlink<ShownLinks>(firstShown, lastShown, tab);
    unlink<RecentLinks>(firstRecent, lastRecent, tab);
    // Erasing destroys the tab, so tab must not be used after this line.
    std::erase_if(tabs, [tab](const auto &owned) { return owned.get() == tab; });
    // The tab that is active now must be on the bar.
    if (firstRecent != nullptr && !firstRecent->shown) {
        unlink<ShownLinks>(firstShown, lastShown, firstRecent);
        pushFront<ShownLinks>(firstShown, lastShown, firstRecent);
    }
}

// A tab the last draw left off the bar moves to the bar's left end so it is seen; every selected
// tab becomes first in the recent list.
void _tabStruct::selectTab(_singleTab *tab) {
    if (!tab->shown) {
        unlink<ShownLinks>(firstShown, lastShown, tab);
        pushFront<ShownLinks>(firstShown, lastShown, tab);
    }
    unlink<RecentLinks>(firstRecent, lastRecent, tab);
    pushFront<RecentLinks>(firstRecent, lastRecent, tab);
}

void _tabStruct::freeAll() {
    tabs.clear();
    firstShown = lastShown = firstRecent = lastRecent = nullptr;
}

LRESULT _tabStruct::handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    auto *window = reinterpret_cast<DWINFO *>(lParam);
    // Only codes from TBM_ADDTAB on look up the tab; a code naming no known tab returns 0 without
    // a redraw.
    _singleTab *tab = msg >= TBM_ADDTAB ? find(window) : nullptr;
    switch (msg) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_CLOSE: freeAll(); return 0;
    case TBM_ADDTAB: addTab(reinterpret_cast<const char *>(wParam), window); break;
    case TBM_REMOVETAB:
        if (tab == nullptr)
            return 0;
        removeTab(tab);
        break;
    case TBM_SELECTTAB:
        if (tab == nullptr)
            return 0;
        selectTab(tab);
        break;
    case TBM_SETTABTEXT:
        if (tab == nullptr)
            return 0;
        tab->label = labelOf(reinterpret_cast<const char *>(wParam));
        if (!tab->shown)
            return 0;
        break;
    case TBM_SETMODIFIED:
        if (tab == nullptr)
            return 0;
        tab->modified = wParam != 0;
        break;
    default: return 0;
    }
    drawView();
    return 0;
}

void _tabStruct::draw() {
    const int w = size.x;
    TDrawBuffer b;
    b.moveChar(0, ' ', plainAttr, w);
    int x = 0;
    _singleTab *t = firstShown;
    for (; t != nullptr; t = t->nextShown) {
        // Each tab takes its label, a '*' when modified and one separator column: on an 80-wide
        // bar a modified 'main.c' spans columns 0 to 7 and the next tab starts at 8.
        int n = static_cast<int>(t->label.size()), m = t->modified ? 1 : 0;
        if (x + n + m + 8 > w)
            break;  // eight columns stay free for the buttons
        uchar attr = t == firstRecent ? activeAttr : plainAttr;
        b.moveStr(x, t->label, attr);
        if (m)
            b.moveStr(x + n, "*", attr);
        b.moveChar(x + n + m, '\xB3', plainAttr, 1);
        t->bounds = TRect(x, 0, x + n + m + 1, 1);
        t->shown = 1;
        x += n + m + 1;
    }
    // Tabs that did not fit are marked off the bar, which selectTab and the click test read.
    for (; t != nullptr; t = t->nextShown)
        t->shown = 0;
    if (x > 0)
        b.moveChar(x - 1, ' ', plainAttr, 1);
    // The two button glyphs sit at w-5 (close) and w-2 (list), the columns handleEvent tests.
    if (w >= 6) {
        b.moveStr(w - 6, "[ ][ ]", plainAttr);
        b.moveChar(w - 5, '\xFE', buttonAttr, 1);
        b.moveChar(w - 2, '\x19', buttonAttr, 1);
    }
    writeLine(0, 0, w, 1, b);
}

// The record lives on this frame, so the application must use it during the call; without an
// application nothing is sent.
void _tabStruct::notify(unsigned code, _singleTab *tab) {
    if (application == nullptr)
        return;
    TabNotification record{0, 0, code, tab, tab->window};
    application->handleMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
}

void _tabStruct::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    // A click is a press and a release both on the bar: a drag that began
    // elsewhere and ends here does nothing, and one that leaves the bar is dropped.
    if (event.what != evMouseDown)
        return;
    // Swallows moves until the release, which leaves event holding the release position.
    while (mouseEvent(event, evMouseMove)) {
    }
    bool onBar = mouseInView(event.mouse.where);
    TPoint p = makeLocal(event.mouse.where);
    clearEvent(event);
    if (!onBar)
        return;
    for (_singleTab *t = firstShown; t != nullptr; t = t->nextShown) {
        if (t->shown && t->bounds.contains(p)) {
            selectTab(t);
            notify(TBN_SELECTWINDOW, t);
            drawView();
            return;
        }
    }
    // Off every tab: the close column asks to close the active tab's window, the list column opens
    // the tab menu.
    if (p.x == size.x - 5) {
        if (firstRecent != nullptr)
            notify(TBN_CLOSEWINDOW, firstRecent);
    } else if (p.x == size.x - 2) {
        tabMenu();
    }
}

void _tabStruct::tabMenu() {
    std::vector<TabMenuEntry> entries;
    for (_singleTab *t = firstShown; t != nullptr; t = t->nextShown)
        entries.push_back(
            {t->label, reinterpret_cast<const char *>(t->window->handleMessage(DW_GETPATH, 0, 0)), t->window});
    // The chosen window is matched back to a tab; if none matches, nothing is sent.
    if (DWINFO *chosen = runTabMenu(entries); chosen != nullptr) {
        _singleTab *tab = find(chosen);
        if (tab != nullptr)
            notify(TBN_SELECTWINDOW, tab);
    }
}
