/*
 * Runs the application object. It builds the desk top, status line and menu bar through the create
 * functions, takes events from the platform driver with idle work and mouse auto-repeat, and
 * paints the whole view tree into its own cell buffer before sending the rows to the driver. Views
 * only mark the buffer dirty through tvscreen::repaintRequest; flushScreen repaints on the next
 * event fetch and places the cursor. A cmScreenChanged resize lays the children out again by their
 * grow modes, from edge offsets kept for each child.
 */
#include "tv/program.h"

#include <algorithm>
#include <cstdint>

#include "tv/menu_view.h"
#include "tv/status_line.h"
#include "tv/window.h"

// The program and its three children are set by the constructor and cleared by shutDown and the
// destructor; with a null driver, drawing does nothing and input yields evNothing.
PlatformDriver *TScreen::driver = nullptr;
TProgram *TProgram::application = nullptr;
TStatusLine *TProgram::statusLine = nullptr;
TMenuBar *TProgram::menuBar = nullptr;
TDeskTop *TProgram::deskTop = nullptr;

namespace {
// The classic colour application palette: desktop, menus, three window
// colourings and three dialog colourings.
const char appColor[] = "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
                        "\x37\x3F\x3A\x13\x13\x3E\x21\x3F\x70\x7F\x7A\x13\x13\x70\x7F\x7E"
                        "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
                        "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00"
                        "\x17\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30"
                        "\x3F\x3E\x70\x2F\x7A\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x00"
                        "\x37\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70"
                        "\x7F\x7E\x1F\x2F\x1A\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x38\x00";
// The length leaves out the literal's terminating null.
const TPalette appPalette(appColor, sizeof(appColor) - 1);

// Without a driver, the program is laid out on an 80 by 25 screen.
TRect screenRect() {
    PlatformDriver *d = TScreen::driver;
    return d != nullptr ? TRect(0, 0, d->cols(), d->rows()) : TRect(0, 0, 80, 25);
}
}  // namespace

TProgram::TProgram()
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop), TGroup(screenRect()) {
    application = this;
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    screen.assign(static_cast<size_t>(size.x * size.y), ScreenCell{});
    // A view that asks for a repaint only sets the flag; the drawing itself is done by
    // flushScreen.
    tvscreen::repaintRequest = [this] { needsRepaint = true; };
    if (createDeskTop != nullptr && (deskTop = createDeskTop(getExtent())) != nullptr)
        insert(deskTop);
    if (createStatusLine != nullptr && (statusLine = createStatusLine(getExtent())) != nullptr)
        insert(statusLine);
    if (createMenuBar != nullptr && (menuBar = createMenuBar(getExtent())) != nullptr)
        insert(menuBar);
}

TProgram::~TProgram() {
    // Runs only when children remain, so a program already shut down is not shut down twice.
    if (!subViews().empty())
        TProgram::shutDown();
    tvscreen::repaintRequest = nullptr;
    application = nullptr;
}

void TProgram::shutDown() {
    // Windows first: they may still talk to the bars while they close.
    if (deskTop != nullptr) {
        TDeskTop *d = deskTop;
        // The static is cleared before the destroy, so code that runs while the windows close sees
        // no desk top.
        deskTop = nullptr;
        destroy(d);
    }
    statusLine = nullptr;
    menuBar = nullptr;
    TGroup::shutDown();
}

TStatusLine *TProgram::initStatusLine(TRect r) {
    // The status line takes the bottom row, e.g. (0,0)-(80,25) becomes (0,24)-(80,25).
    r.a.y = r.b.y - 1;
    return new TStatusLine(
        r, *new TStatusDef(0, 0xFFFF,
                           new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit, new TStatusItem({}, kbF10, cmMenu))));
}

TMenuBar *TProgram::initMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, new TMenu);
}

TDeskTop *TProgram::initDeskTop(TRect r) {
    // The desk top lies between the menu row and the status row: (0,1)-(80,24) on an 80 by 25
    // screen.
    r.a.y++;
    r.b.y--;
    return new TDeskTop(r);
}

const TPalette &TProgram::getPalette() const { return appPalette; }

// With no desk top, focus may always move; otherwise the desk top's views can refuse
// cmReleasedFocus.
bool TProgram::canMoveFocus() { return deskTop == nullptr || deskTop->valid(cmReleasedFocus); }

TView *TProgram::validView(TView *p) {
    if (p == nullptr)
        return nullptr;
    // A view that fails cmValid is destroyed here, so callers must not touch p after a null
    // result.
    if (!p->valid(cmValid)) {
        destroy(p);
        return nullptr;
    }
    return p;
}

TView *TProgram::insertWindow(TView *window) {
    // A valid window that cannot be placed, because focus cannot move or there is no desk top, is
    // destroyed; the caller owns nothing after a null result.
    if (validView(window) != nullptr) {
        if (canMoveFocus() && deskTop != nullptr) {
            deskTop->insert(window);
            return window;
        }
        destroy(window);
    }
    return nullptr;
}

ushort TProgram::executeDialog(TView *dialog, void *data) {
    ushort c = cmCancel;
    if (validView(dialog) != nullptr) {
        if (data != nullptr)
            dialog->setData(data);
        // Runs modally in the desk top, or in the program itself when there is none; the dialog is
        // destroyed afterwards, whatever the result.
        c = (deskTop != nullptr ? static_cast<TGroup *>(deskTop) : this)->execView(dialog);
        // Data is read back only when the dialog did not end in cmCancel, so a cancelled dialog
        // leaves the caller's data as it was.
        if (c != cmCancel && data != nullptr)
            dialog->getData(data);
        destroy(dialog);
    }
    return c;
}

// Events put here come out of getEvent before any new input, first in, first out.
void TProgram::putEvent(TEvent &event) { pending.push_back(event); }

void TProgram::idle() {
    if (statusLine != nullptr)
        statusLine->update();
}

// Broadcasts cmIdleWork for as long as no input is waiting; false means no view took it, and the
// caller should then block for input.
bool TProgram::workUntilInput(PlatformDriver &d, TEvent &event) {
    while (!d.getEvent(event, 0))
        if (message(this, evBroadcast, cmIdleWork, nullptr) == nullptr)
            return false;
    return true;
}

void TProgram::getEvent(TEvent &event) {
    if (!pending.empty()) {
        event = pending.front();
        pending.pop_front();
    } else {
        idle();
        flushScreen();
        PlatformDriver *d = TScreen::driver;
        // While a button is held the mouse auto-repeats, so do not wait forever:
        // the first repeat comes after a pause, the next ones quickly.
        constexpr int firstRepeatMs = 400, repeatMs = 50;
        int timeout = -1;
        // While a button is held, the wait lasts until the next repeat is due, clamped to 0 to 400
        // ms: a repeat due in 30 ms gives 30, and an overdue one gives 0.
        if (mouseButtons != 0 && d != nullptr)
            timeout = static_cast<int>(std::clamp<long long>(nextAutoMs - d->nowMs(), 0, firstRepeatMs));
        // Idle work runs only with no button held; came is true when it already fetched an event.
        const bool came = mouseButtons == 0 && d != nullptr && workUntilInput(*d, event);
        if (!came && (d == nullptr || !d->getEvent(event, timeout))) {
            if (mouseButtons != 0) {
                event = lastMouse;
                event.what = evMouseAuto;
                // After a timeout with a button held, the last mouse report is repeated as
                // evMouseAuto, 50 ms apart after the first pause.
                nextAutoMs = (d != nullptr ? d->nowMs() : 0) + repeatMs;
            } else {
                event.what = evNothing;
            }
        }
        if (event.what & (evMouseDown | evMouseUp | evMouseMove)) {
            // A release clears the held buttons and so ends auto-repeat; a press starts the 400 ms
            // pause before the first repeat.
            mouseButtons = event.what == evMouseUp ? 0 : event.mouse.buttons;
            lastMouse = event;
            if (event.what == evMouseDown && d != nullptr)
                nextAutoMs = d->nowMs() + firstRepeatMs;
        }
    }
    // Also when put back by someone who looked at the input first.
    if (event.what == evCommand && event.message.command == cmScreenChanged) {
        resizeScreen();
        // Consumed here, so no view ever sees the resize command.
        event.what = evNothing;
    }
    if (statusLine != nullptr) {
        // The status line gets the first look at every key and at presses whose first containing
        // child is the status line.
        if ((event.what & evKeyDown) ||
            ((event.what & evMouseDown) && firstThat([&](TView *p) { return p->containsMouse(event); }) == statusLine))
            statusLine->handleEvent(event);
    }
}

void TProgram::handleEvent(TEvent &event) {
    if (event.what == evKeyDown) {
        char c = getAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9' && deskTop != nullptr) {
            // Alt+1 to Alt+9 select a window by number, sent as the pointer value (Alt+3 sends 3);
            // the key is consumed only if some view answered.
            void *number = reinterpret_cast<void *>(static_cast<std::intptr_t>(c - '0'));
            if (message(deskTop, evBroadcast, cmSelectWindowNum, number) != nullptr)
                clearEvent(event);
        }
    }
    TGroup::handleEvent(event);
    // A cmQuit that no child consumed ends the modal loop of execute with cmQuit.
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void TProgram::run() { execute(); }

void TProgram::resizeScreen() {
    TRect r = screenRect();
    // The cell buffer is rebuilt for the new size before the views are laid out again and
    // repainted.
    screen.assign(static_cast<size_t>(r.b.x * r.b.y), ScreenCell{});
    changeBounds(r);
    needsRepaint = true;
}

void TProgram::changeBounds(const TRect &bounds) {
    const TPoint oldSize = size;
    // Edges are kept as offsets from the sides they follow: a gfGrowHiX child whose right edge is
    // 80 on an 80-wide screen is kept as 0 and placed at 100 on a 100-wide one. Only children not
    // yet known are measured, and children no longer present are dropped.
    std::map<TView *, TRect> known;
    for (TView *p : subViews()) {
        auto it = edges.find(p);
        if (it != edges.end()) {
            known.insert(*it);
            continue;
        }
        TRect e = p->getBounds();
        if (p->growMode & gfGrowLoX)
            e.a.x -= oldSize.x;
        if (p->growMode & gfGrowHiX)
            e.b.x -= oldSize.x;
        if (p->growMode & gfGrowLoY)
            e.a.y -= oldSize.y;
        if (p->growMode & gfGrowHiY)
            e.b.y -= oldSize.y;
        known.emplace(p, e);
    }
    edges = std::move(known);
    setBounds(bounds);
    forEach([&](TView *p) {
        // Stored edges, not the current bounds, are the base, so a child squeezed on a small
        // screen gets its size back when the screen grows.
        TRect r = edges[p];
        if (p->growMode & gfGrowLoX)
            r.a.x += size.x;
        if (p->growMode & gfGrowHiX)
            r.b.x += size.x;
        if (p->growMode & gfGrowLoY)
            r.a.y += size.y;
        if (p->growMode & gfGrowHiY)
            r.b.y += size.y;
        // A screen smaller than the offsets would turn the child inside out; it is clamped to zero
        // width or height instead.
        r.b.x = std::max(r.b.x, r.a.x);
        r.b.y = std::max(r.b.y, r.a.y);
        p->changeBounds(r);
    });
    drawView();
}

ScreenCell TProgram::screenCell(int x, int y) const {
    // Outside the screen, the default cell is returned instead of indexing out of range.
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        return ScreenCell{};
    return screen[static_cast<size_t>(y * size.x + x)];
}

void TProgram::flushScreen() {
    PlatformDriver *d = TScreen::driver;
    if (!needsRepaint || d == nullptr)
        return;
    needsRepaint = false;
    // Resized here when size changed without the buffer following it.
    if (static_cast<int>(screen.size()) != size.x * size.y)
        screen.assign(static_cast<size_t>(size.x * size.y), ScreenCell{});
    // Every cell starts as a blank with attribute 0x07, so cells no view covers show blank.
    std::fill(screen.begin(), screen.end(), ScreenCell{' ', 0x07});
    // Views can draw through tvscreen::canvas only while paint runs; it is emptied again
    // afterwards.
    tvscreen::canvas = {screen.data(), size.x, size.y};
    paint();
    tvscreen::canvas = {};
    // Painting must not ask for another paint; drawing code that does is harmless here.
    needsRepaint = false;
    // Only the part that both the buffer and the terminal hold is sent; a terminal smaller than
    // the layout drops the rest.
    int w = std::min(size.x, d->cols());
    for (int y = 0; y < std::min(size.y, d->rows()); ++y) {
        ScreenCell *row = &screen[static_cast<size_t>(y * size.x)];
        settleWideCharacters(row, size.x);
        d->writeCells(0, y, row, w);
    }
    placeCursor();
    d->flush();
}

void TProgram::placeCursor() {
    PlatformDriver *d = TScreen::driver;
    // The cursor belongs to the innermost focused view.
    TView *v = this;
    // Follows current from group to group until a view that is not a group or has no current view.
    while (auto *g = dynamic_cast<TGroup *>(v)) {
        if (g->current == nullptr)
            break;
        v = g->current;
    }
    // Shown only for a focused, exposed view other than the program that wants a visible cursor,
    // and only with the cursor inside that view.
    bool visible = v != this && (v->state & sfCursorVis) && (v->state & sfFocused) && v->exposed() &&
                   v->cursor.x >= 0 && v->cursor.y >= 0 && v->cursor.x < v->size.x && v->cursor.y < v->size.y;
    TPoint g = v->makeGlobal(v->cursor);
    if (visible) {
        // Hidden when a view in front of the chain covers it, or an owner clips it.
        for (TView *p = v; p->owner != nullptr && visible; p = p->owner) {
            TGroup *o = p->owner;
            TPoint og = o->makeGlobal({0, 0});
            if (!TRect(og, og + o->size).contains(g))
                visible = false;
            // Only the siblings listed before p are checked; a visible one containing the point
            // hides the cursor.
            for (TView *q : o->subViews()) {
                if (q == p)
                    break;
                if ((q->state & sfVisible) && q->mouseInView(g)) {
                    visible = false;
                    break;
                }
            }
        }
    }
    // Views in insert mode (sfCursorIns) ask for the block cursor.
    d->setCursor(g.x, g.y, visible, (v->state & sfCursorIns) != 0);
}

// TApplication passes the same three creators as TProgram.
TApplication::TApplication() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
