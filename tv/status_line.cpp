/*
 * Shows and runs the key bindings on the bottom line. TStatusDef entries cover ranges of help
 * contexts, each holding a linked list of TStatusItem, and they are built with operator+. The line
 * uses the first definition whose range holds the application's help context. Drawing lays the
 * visible items out left to right, each padded by a space on both sides, and mouse hit-testing
 * walks the same layout. A click or a bound key becomes an evCommand, and the line deletes every
 * definition and item reachable from defs.
 */
#include "tv/status_line.h"

#include "tv/program.h"

namespace {
const TPalette statusPalette("\x02\x03\x04\x05\x06\x07", 6);
}

// The item is appended to the last definition's list, so "def1 + item + def2 + item" fills
// whichever definition was added most recently. Returning the first definition lets chains
// continue.
TStatusDef &operator+(TStatusDef &s1, TStatusItem &s2) {
    TStatusDef *def = &s1;
    while (def->next != nullptr)
        def = def->next;
    if (def->items == nullptr) {
        def->items = &s2;
    } else {
        TStatusItem *item = def->items;
        while (item->next != nullptr)
            item = item->next;
        item->next = &s2;
    }
    return s1;
}

TStatusDef &operator+(TStatusDef &s1, TStatusDef &s2) {
    TStatusDef *def = &s1;
    while (def->next != nullptr)
        def = def->next;
    // The new definition goes at the end, so earlier definitions win in findItems when ranges
    // overlap.
    def->next = &s2;
    return s1;
}

TStatusLine::TStatusLine(const TRect &bounds, TStatusDef &aDefs) : TView(bounds), defs(&aDefs) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    // The top, right and bottom edges follow the owner's growth, so the line keeps to the bottom
    // row and the full width.
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

TStatusLine::~TStatusLine() {
    while (defs != nullptr) {
        TStatusDef *d = defs;
        defs = defs->next;
        while (d->items != nullptr) {
            TStatusItem *i = d->items;
            d->items = i->next;
            delete i;
        }
        delete d;
    }
}

const TPalette &TStatusLine::getPalette() const { return statusPalette; }

void TStatusLine::findItems() {
    ushort ctx = TProgram::application != nullptr ? TProgram::application->getHelpCtx() : hcNoContext;
    TStatusDef *p = defs;
    // The first definition in chain order whose inclusive [min, max] holds ctx wins. If none
    // matches, items is null and the line shows no items.
    while (p != nullptr && (ctx < p->min || ctx > p->max))
        p = p->next;
    items = p != nullptr ? p->items : nullptr;
}

void TStatusLine::update() {
    // The line redraws only when a different item list was chosen.
    TStatusItem *before = items;
    findItems();
    if (before != items)
        drawView();
}

void TStatusLine::draw() { drawSelect(selectedItem); }

void TStatusLine::drawSelect(TStatusItem *selected) {
    TAttrPair cNormal = getColorPair(0x0301), cSelect = getColorPair(0x0604);
    TDrawBuffer b;
    b.moveChar(0, ' ', static_cast<uchar>(cNormal), size.x);
    int i = 0;
    for (TStatusItem *t = items; t != nullptr; t = t->next) {
        if (t->text.empty())
            continue;
        int l = cstrLen(t->text);
        // An item that would reach the last column is not drawn, but its width still advances i,
        // so positions match itemMouseIsIn. Example: width 20 and an item of 6 visible characters
        // drawn at 0 fill cells 0 to 7, and the next item starts at 8.
        if (i + l < size.x) {
            TAttrPair colour = t == selected ? cSelect : cNormal;
            b.moveChar(i, ' ', static_cast<uchar>(colour), 1);
            b.moveCStr(i + 1, t->text, colour);
            b.moveChar(i + l + 1, ' ', static_cast<uchar>(colour), 1);
        }
        i += l + 2;
    }
    // The hint needs at least three free columns: the separator, a space and at least one
    // character. The text is cut to the width that remains.
    if (i < size.x - 2) {
        std::string h = hint(TProgram::application != nullptr ? TProgram::application->getHelpCtx() : hcNoContext);
        if (!h.empty()) {
            b.moveStr(i, "\xB3 ", static_cast<uchar>(cNormal));
            b.moveStr(i + 2, h.substr(0, static_cast<size_t>(size.x - i - 2)), static_cast<uchar>(cNormal));
        }
    }
    writeLine(0, 0, size.x, 1, b);
}

TStatusItem *TStatusLine::itemMouseIsIn(TPoint mouse) {
    if (mouse.y != 0)
        return nullptr;
    int i = 0;
    for (TStatusItem *t = items; t != nullptr; t = t->next) {
        if (t->text.empty())
            continue;
        // Each item spans its visible length plus the two padding cells, whether or not it was
        // drawn. Items with empty text take no columns.
        int k = i + cstrLen(t->text) + 2;
        if (mouse.x >= i && mouse.x < k)
            return t;
        i = k;
    }
    return nullptr;
}

void TStatusLine::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        TStatusItem *t = nullptr;
        // The loop tracks the pointer until release, highlighting the item under it and redrawing
        // only when that item changes.
        do {
            TStatusItem *under = itemMouseIsIn(makeLocal(event.mouse.where));
            if (under != t) {
                t = under;
                selectedItem = t;
                drawView();
            }
        } while (mouseEvent(event, evMouseMove));
        selectedItem = nullptr;
        // The command fires only if the button is released over an enabled item. It is queued with
        // putEvent rather than handled during the press.
        if (t != nullptr && commandEnabled(t->command)) {
            event.what = evCommand;
            event.message.command = t->command;
            event.message.infoPtr = nullptr;
            putEvent(event);
        }
        clearEvent(event);
        drawView();
        break;
    }
    case evKeyDown:
        for (TStatusItem *t = items; t != nullptr; t = t->next) {
            // Keys match hidden items too (empty text). The event is turned into the command in
            // place and not cleared, so it carries on to the remaining handlers as evCommand.
            if (event.keyDown.keyCode == t->keyCode && commandEnabled(t->command)) {
                event.what = evCommand;
                event.message.command = t->command;
                event.message.infoPtr = nullptr;
                return;
            }
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged)
            drawView();
        break;
    default: break;
    }
}

// By default there is no hint. An override fills the space after the items with text for the given
// help context.
std::string TStatusLine::hint(ushort) { return {}; }
