/*
 * Runs the menu bar and its drop-down boxes. execute is a modal loop that reads events, moves the
 * highlighted item current, and opens a box for a submenu through execView, each box linked to the
 * view that opened it by parentMenu; the chosen enabled command travels back up as the return
 * value. A view one row high (size.y == 1) is treated as a bar. Mouse tracking and box placement
 * both depend on each subclass's getItemRect matching its draw layout. When a view closes, the
 * item it ended on is stored as its menu's default.
 */
#include "tv/menu_view.h"

#include <algorithm>

#include "tv/ascii.h"

namespace {
const TPalette menuPalette("\x02\x03\x04\x05\x06\x07", 6);

// The rectangle a box needs for its items, placed inside bounds.
TRect boxRect(const TRect &bounds, const TMenu *menu) {
    // The width is the longest name's cstrLen + 6, plus param length + 2, with 10 as the least;
    // the height is one row per item plus two frame rows. Three items with longest length 12 give
    // 18 by 5.
    int w = 10, h = 2;
    if (menu != nullptr) {
        for (TMenuItem *p = menu->items; p != nullptr; p = p->next) {
            if (!p->name.empty()) {
                int l = cstrLen(p->name) + 6;
                if (!p->param.empty())
                    l += cstrLen(p->param) + 2;
                w = std::max(w, l);
            }
            ++h;
        }
    }
    TRect r = bounds;
    // A box that fits starts at bounds' top left; one that does not is pushed back from the right
    // or bottom edge.
    if (r.a.x + w < r.b.x)
        r.b.x = r.a.x + w;
    else
        r.a.x = r.b.x - w;
    if (r.a.y + h < r.b.y)
        r.b.y = r.a.y + h;
    else
        r.a.y = r.b.y - h;
    return r;
}

ushort ctrlToArrow(ushort keyCode) {
    // Control keys act as arrow keys.
    switch (keyCode) {
    case kbCtrlS: return kbLeft;
    case kbCtrlD: return kbRight;
    case kbCtrlE: return kbUp;
    case kbCtrlX: return kbDown;
    default: return keyCode;
    }
}
}  // namespace

TMenuView::TMenuView(const TRect &bounds, TMenu *aMenu, TMenuView *aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    eventMask |= evBroadcast;
}

TMenuView::~TMenuView() {
    // Only a view with ownsMenu set deletes its menu; boxes show a submenu owned by its item.
    if (ownsMenu)
        delete menu;
}

const TPalette &TMenuView::getPalette() const { return menuPalette; }

ushort TMenuView::getHelpCtx() {
    // Walks from this view up through its parents to the first whose current item is named and has
    // a help context; if none has one, this view's own helpCtx is used.
    TMenuView *c = this;
    while (c != nullptr && (c->current == nullptr || c->current->helpCtx == hcNoContext || c->current->name.empty()))
        c = c->parentMenu;
    return c != nullptr ? c->current->helpCtx : helpCtx;
}

// The base geometry has no items, so mouse tracking finds nothing in it.
TRect TMenuView::getItemRect(TMenuItem *) { return TRect(0, 0, 0, 0); }

namespace {
bool hasHotLetter(const TMenuItem *p, char ch) {
    // Only the letter after the first '~' counts, compared as upper-case ASCII; disabled items,
    // separators and character 0 never match.
    if (ch == 0 || p->name.empty() || p->disabled)
        return false;
    auto loc = p->name.find('~');
    return loc != std::string::npos && loc + 1 < p->name.size() &&
           ascii::toUpper(static_cast<unsigned char>(p->name[loc + 1])) ==
               ascii::toUpper(static_cast<unsigned char>(ch));
}
}  // namespace

TMenuItem *TMenuView::findItem(char ch) {
    if (menu == nullptr)
        return nullptr;
    for (TMenuItem *p = menu->items; p != nullptr; p = p->next)
        if (hasHotLetter(p, ch))
            return p;
    return nullptr;
}

TMenuItem *TMenuView::nextWithLetter(char ch, const TMenuItem *after, int &count) {
    // Finds the first match after after, wrapping to the first match, and counts all of them.
    // Items Save, Print, Save as with after Save give Save as; after Save as they wrap to Save,
    // with count 2. A null after starts from the first item.
    count = 0;
    TMenuItem *first = nullptr, *next = nullptr;
    bool passed = after == nullptr;
    for (TMenuItem *p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        if (hasHotLetter(p, ch)) {
            ++count;
            if (first == nullptr)
                first = p;
            if (passed && next == nullptr)
                next = p;
        }
        // Updated after testing p, so after itself is chosen only by wrapping.
        passed = passed || p == after;
    }
    return next != nullptr ? next : first;
}

namespace {
// Searches depth first through submenus; submenu titles themselves are never matched, and kbNoKey
// never matches.
TMenuItem *findHotKey(TMenuItem *p, ushort keyCode) {
    for (; p != nullptr; p = p->next) {
        if (p->name.empty())
            continue;
        if (p->command == 0 && p->subMenu != nullptr) {
            if (TMenuItem *t = findHotKey(p->subMenu->items, keyCode))
                return t;
        } else if (!p->disabled && p->keyCode != kbNoKey && p->keyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}
}  // namespace

// The search covers the whole tree below this view's menu.
TMenuItem *TMenuView::hotKey(ushort keyCode) { return menu != nullptr ? findHotKey(menu->items, keyCode) : nullptr; }

TMenuView *TMenuView::newSubView(const TRect &bounds, TMenu *aMenu, TMenuView *aParentMenu) {
    // execute calls this on the top view when it opens a submenu.
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

TMenuView *TMenuView::topMenu() {
    TMenuView *p = this;
    while (p->parentMenu != nullptr)
        p = p->parentMenu;
    return p;
}

void TMenuView::trackKey(bool findNext) {
    // Moves cyclically, wrapping at both ends, and skips separators; it stops back at the start
    // when every other item is a separator.
    if (current == nullptr || menu == nullptr)
        return;
    TMenuItem *start = current;
    do {
        if (findNext) {
            current = current->next != nullptr ? current->next : menu->items;
        } else {
            TMenuItem *prev = nullptr;
            // Backward moves find the predecessor by walking from the head; from the first item
            // they go to the last.
            for (TMenuItem *q = menu->items; q != current; q = q->next)
                prev = q;
            if (prev == nullptr)
                for (prev = menu->items; prev->next != nullptr; prev = prev->next) {
                }
            current = prev;
        }
    } while (current->name.empty() && current != start);
}

bool TMenuView::trackMouse(TEvent &event) {
    TPoint mouse = makeLocal(event.mouse.where);
    // Cleared first, so a mouse off the items leaves nothing highlighted; a hit on a separator
    // still returns true but leaves current null.
    current = nullptr;
    if (menu == nullptr)
        return false;
    for (TMenuItem *p = menu->items; p != nullptr; p = p->next) {
        TRect r = getItemRect(p);
        if (r.contains(mouse)) {
            current = p->name.empty() ? nullptr : p;
            return true;
        }
    }
    return false;
}

bool TMenuView::mouseInOwner(TEvent &event) {
    if (parentMenu == nullptr || parentMenu->current == nullptr)
        return false;
    TPoint mouse = parentMenu->makeLocal(event.mouse.where);
    // True when the mouse is on the parent's item that opened this box.
    return parentMenu->getItemRect(parentMenu->current).contains(mouse);
}

bool TMenuView::mouseInMenus(TEvent &event) {
    // Checks the ancestors only, not this view.
    for (TMenuView *p = parentMenu; p != nullptr; p = p->parentMenu)
        if (p->mouseInView(event.mouse.where))
            return true;
    return false;
}

ushort TMenuView::execute() {
    enum { doNothing, doSelect, doReturn };
    // autoSelect makes a highlighted submenu open with no explicit choice, so a bar opens each
    // submenu the cursor reaches; mouseActive records that the mouse has been over an item.
    bool autoSelect = false;
    bool mouseActive = false;
    ushort result = 0;
    TMenuItem *itemShown = nullptr;
    TEvent e;
    if (menu == nullptr)
        return 0;
    current = menu->defaultItem();
    int action;
    do {
        action = doNothing;
        getEvent(e);
        switch (e.what) {
        case evMouseDown:
            // A press outside this view and its title closes it; the press is reposted below so
            // the parent can handle it.
            if (mouseInView(e.mouse.where) || mouseInOwner(e)) {
                mouseActive = trackMouse(e) || mouseActive;
                // Pressing on a bar opens submenus as the mouse moves.
                if (size.y == 1)
                    autoSelect = true;
            } else {
                action = doReturn;
            }
            break;
        case evMouseUp:
            mouseActive = trackMouse(e) || mouseActive;
            // Release over the title keeps the box open at its default; over an item chooses it;
            // over a separator or after tracking it closes; elsewhere it stays open.
            if (mouseInOwner(e))
                current = menu->defaultItem();
            else if (current != nullptr && !current->name.empty())
                action = doSelect;
            else if (mouseActive || mouseInView(e.mouse.where))
                action = doReturn;
            else {
                current = menu->defaultItem();
            }
            break;
        case evMouseMove:
            if (e.mouse.buttons != 0) {
                mouseActive = trackMouse(e) || mouseActive;
                // Dragging into an ancestor outside this view and its title closes this view, so
                // the ancestor tracks the mouse.
                if (!(mouseInView(e.mouse.where) || mouseInOwner(e)) && mouseInMenus(e))
                    action = doReturn;
            }
            break;
        case evKeyDown:
            switch (ctrlToArrow(e.keyDown.keyCode)) {
            case kbUp:
            case kbDown:
                // In a box Up and Down move; in a bar only the plain Down key opens the current
                // submenu.
                if (size.y != 1)
                    trackKey(ctrlToArrow(e.keyDown.keyCode) == kbDown);
                else if (e.keyDown.keyCode == kbDown)
                    autoSelect = true;
                break;
            case kbLeft:
            case kbRight:
                // A box closes on Left or Right; the key is reposted to its parent, where a bar
                // moves on and opens the next submenu.
                if (parentMenu == nullptr)
                    trackKey(ctrlToArrow(e.keyDown.keyCode) == kbRight);
                else
                    action = doReturn;
                break;
            case kbHome:
            case kbEnd:
                // Home goes to the first item; End steps back from it, wrapping to the last
                // non-separator.
                if (size.y != 1) {
                    current = menu->items;
                    if (e.keyDown.keyCode == kbEnd)
                        trackKey(false);
                }
                break;
            case kbEnter:
                if (size.y == 1)
                    autoSelect = true;
                action = doSelect;
                break;
            case kbEsc:
                action = doReturn;
                // Under a bar the Esc is reposted, so the bar closes as well; under a box only
                // this box closes.
                if (parentMenu == nullptr || parentMenu->size.y != 1)
                    clearEvent(e);
                break;
            default: {
                TMenuView *target = this;
                // An Alt letter is looked up among the top view's titles, a plain character among
                // this view's items.
                char ch = getAltChar(e.keyDown.keyCode);
                if (ch == 0)
                    ch = static_cast<char>(e.keyDown.charScan.charCode);
                else
                    target = topMenu();
                TMenuItem *p = target->findItem(ch);
                if (p == nullptr) {
                    // With no matching item, the whole tree's hot keys are tried, and an enabled
                    // command closes the menu with that result.
                    p = topMenu()->hotKey(e.keyDown.keyCode);
                    if (p != nullptr && commandEnabled(p->command)) {
                        result = p->command;
                        action = doReturn;
                    }
                } else if (target == this) {
                    // A letter that several items share only moves on to the next of them.
                    int sharing = 0;
                    current = nextWithLetter(ch, current, sharing);
                    if (sharing == 1) {
                        if (size.y == 1)
                            autoSelect = true;
                        action = doSelect;
                    }
                } else if (parentMenu != target || parentMenu->current != p) {
                    action = doReturn;
                }
                break;
            }
            }
            break;
        case evCommand:
            // cmMenu on the bar only stops automatic opening and in a box closes it; any other
            // command closes, and is reposted after the loop.
            if (e.message.command == cmMenu) {
                autoSelect = false;
                if (parentMenu != nullptr)
                    action = doReturn;
            } else {
                action = doReturn;
            }
            break;
        default: break;
        }

        // Redrawn only when the highlight changes.
        if (itemShown != current) {
            itemShown = current;
            drawView();
        }

        if ((action == doSelect || (action == doNothing && autoSelect)) && current != nullptr &&
            !current->name.empty()) {
            if (current->command == 0 && current->subMenu != nullptr) {
                // The mouse event is reposted so the new box sees it first.
                if (e.what & (evMouseDown | evMouseMove))
                    putEvent(e);
                // The box starts below the item, from its left edge in the owner's coordinates,
                // and may reach the owner's far corner; under a bar it moves one cell left. Bar
                // item (5, 0, 12, 1) at origin (0, 0) gives (4, 1) to owner size.
                TRect r = getItemRect(current);
                r.a.x += origin.x;
                r.a.y = r.b.y + origin.y;
                r.b = owner->size;
                if (size.y == 1)
                    --r.a.x;
                TMenuView *target = topMenu()->newSubView(r, current->subMenu, this);
                result = owner->execView(target);
                destroy(target);
            } else if (action == doSelect) {
                // A command is taken only on an explicit choice, never by autoSelect.
                result = current->command;
            }
        }

        // An enabled result ends the loop and consumes the event; a disabled one is dropped and
        // the loop goes on.
        if (result != 0 && commandEnabled(result)) {
            action = doReturn;
            clearEvent(e);
        } else {
            result = 0;
        }
    } while (action != doReturn);

    // Events are passed back to a parent menu, or to the application when they are commands.
    if (e.what != evNothing && (parentMenu != nullptr || e.what == evCommand))
        putEvent(e);
    if (current != nullptr) {
        // The last highlighted item becomes the default for the next opening, and the view is
        // redrawn without a highlight.
        menu->setDefault(current);
        current = nullptr;
        drawView();
    }
    return result;
}

void TMenuView::doSelect(TEvent &event) {
    // The triggering event is reposted so the modal loop started by execView reads it first; an
    // enabled result is then posted as a command.
    putEvent(event);
    event.message.command = owner->execView(this);
    if (event.message.command != 0 && commandEnabled(event.message.command)) {
        event.what = evCommand;
        event.message.infoPtr = nullptr;
        putEvent(event);
    }
    clearEvent(event);
}

void TMenuView::handleEvent(TEvent &event) {
    // The bar opens on a press, on an Alt letter naming a title, or on cmMenu; a hot key posts its
    // command without opening.
    if (menu == nullptr)
        return;
    switch (event.what) {
    case evMouseDown: doSelect(event); break;
    case evKeyDown:
        if (findItem(getAltChar(event.keyDown.keyCode)) != nullptr) {
            doSelect(event);
        } else if (TMenuItem *p = hotKey(event.keyDown.keyCode); p != nullptr && commandEnabled(p->command)) {
            event.what = evCommand;
            event.message.command = p->command;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        }
        break;
    case evCommand:
        if (event.message.command == cmMenu)
            doSelect(event);
        break;
    default: break;
    }
}

// ---- TMenuBar ----

TMenuBar::TMenuBar(const TRect &bounds, TMenu *aMenu) : TMenuView(bounds, aMenu) {
    // The bar owns its menu, widens with its owner and sees events before the focused view.
    ownsMenu = true;
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

// The new TMenu takes the chain and frees it when the bar is destroyed.
TMenuBar::TMenuBar(const TRect &bounds, TSubMenu &aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

void TMenuBar::draw() {
    TAttrPair cNormal = getColorPair(0x0301), cSelect = getColorPair(0x0604);
    TAttrPair cNormDisabled = getColorPair(0x0202), cSelDisabled = getColorPair(0x0505);
    TDrawBuffer b;
    b.moveChar(0, ' ', static_cast<uchar>(cNormal), size.x);
    if (menu != nullptr) {
        // Items start at x 1, each cstrLen + 2 wide with a space on each side; one that does not
        // fit is skipped, but x still advances.
        int x = 1;
        for (TMenuItem *p = menu->items; p != nullptr; p = p->next) {
            if (p->name.empty())
                continue;
            int l = cstrLen(p->name);
            if (x + l < size.x) {
                TAttrPair color =
                    p->disabled ? (p == current ? cSelDisabled : cNormDisabled) : (p == current ? cSelect : cNormal);
                b.moveChar(x, ' ', static_cast<uchar>(color), 1);
                b.moveCStr(x + 1, p->name, color);
                b.moveChar(x + l + 1, ' ', static_cast<uchar>(color), 1);
            }
            x += l + 2;
        }
    }
    writeBuf(0, 0, size.x, 1, b);
}

TRect TMenuBar::getItemRect(TMenuItem *item) {
    // Must match draw's layout; a separator gets zero width. Names of lengths 4 and 6 give (1, 0,
    // 7, 1) and (7, 0, 15, 1).
    TRect r(1, 0, 1, 1);
    for (TMenuItem *p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        r.a.x = r.b.x;
        if (!p->name.empty())
            r.b.x += cstrLen(p->name) + 2;
        if (p == item)
            return r;
    }
    return TRect(0, 0, 0, 0);
}

// ---- TMenuBox ----

TMenuBox::TMenuBox(const TRect &bounds, TMenu *aMenu, TMenuView *aParentMenu)
    : TMenuView(boxRect(bounds, aMenu), aMenu, aParentMenu) {
    // boxRect fits the box to its items; the box casts a shadow and sees events before the focused
    // view.
    state |= sfShadow;
    options |= ofPreProcess;
}

void TMenuBox::draw() {
    TAttrPair cNormal = getColorPair(0x0301), cSelect = getColorPair(0x0604);
    TAttrPair cNormDisabled = getColorPair(0x0202), cSelDisabled = getColorPair(0x0505);
    uchar frameColor = static_cast<uchar>(cNormal);
    int w = size.x;
    TDrawBuffer b;
    // Fills a row, then puts frame characters at columns 1 and w - 2, leaving columns 0 and w - 1
    // blank.
    auto frameRow = [&](char left, char fill, char right) {
        b.moveChar(0, fill, frameColor, w);
        b.moveChar(0, ' ', frameColor, 1);
        b.moveChar(1, left, frameColor, 1);
        b.moveChar(w - 2, right, frameColor, 1);
        b.moveChar(w - 1, ' ', frameColor, 1);
    };
    int y = 0;
    frameRow('\xDA', '\xC4', '\xBF');
    writeBuf(0, y++, w, 1, b);
    if (menu != nullptr) {
        for (TMenuItem *p = menu->items; p != nullptr; p = p->next) {
            if (p->name.empty()) {
                frameRow('\xC3', '\xC4', '\xB4');
            } else {
                TAttrPair color =
                    p->disabled ? (p == current ? cSelDisabled : cNormDisabled) : (p == current ? cSelect : cNormal);
                frameRow('\xB3', ' ', '\xB3');
                b.moveChar(2, ' ', static_cast<uchar>(color), w - 4);
                b.moveCStr(3, p->name, color);
                // A submenu shows a marker at w - 4; otherwise param ends just before the right
                // frame.
                if (p->command == 0 && p->subMenu != nullptr)
                    b.moveChar(w - 4, '\x10', static_cast<uchar>(color), 1);
                else if (!p->param.empty())
                    b.moveStr(w - 3 - static_cast<int>(p->param.size()), p->param, static_cast<uchar>(color));
            }
            writeBuf(0, y++, w, 1, b);
        }
    }
    frameRow('\xC0', '\xC4', '\xD9');
    writeBuf(0, y, w, 1, b);
}

TRect TMenuBox::getItemRect(TMenuItem *item) {
    // Item n sits on row n + 1, between columns 2 and size.x - 2; separators take rows too,
    // matching draw.
    int y = 1;
    for (TMenuItem *p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next, ++y)
        if (p == item)
            return TRect(2, y, size.x - 2, y + 1);
    return TRect(0, 0, 0, 0);
}
