/*
 * Implements the view tree. Every TView paints into the shared tvscreen::canvas through writeBuf,
 * clipped to itself and each owner, and asks for repaints through tvscreen::repaintRequest. TGroup
 * keeps its children front first and draws them back to front. Mouse events go to the front-most
 * visible child under the pointer, while key and command events pass through pre-process views,
 * then the current view, then post-process views. Focus and selection move through setState and
 * setCurrent, which broadcast focus changes to the owner, and execView runs a view modally until
 * endModal sets endState.
 */
#include "tv/view.h"

#include <algorithm>
#include <climits>

namespace tvscreen {
// While cells is null, writeBuf writes nothing.
Canvas canvas;
// Called by drawView, setCursor and state changes. While it is empty, repaint requests do nothing.
std::function<void()> repaintRequest;
}  // namespace tvscreen

namespace {
const TPalette emptyPalette;
// execView sets and restores this, and topView prefers it to walking up the owners.
TView *theTopView = nullptr;  // the view being executed modally, innermost
}  // namespace

TView::TView(const TRect &bounds) { setBounds(bounds); }

TView::~TView() = default;

void TView::sizeLimits(TPoint &min, TPoint &max) {
    // By default there is no minimum, and the maximum is the owner's size, or unbounded with no
    // owner.
    min = {0, 0};
    if (owner != nullptr)
        max = owner->size;
    else
        max = {INT_MAX, INT_MAX};
}

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::getClipRect() const {
    TRect clip = getBounds();
    if (owner != nullptr)
        clip.intersect(owner->getExtent());
    // Example: a view 20 wide at x 70 in an 80-wide owner gets a clip of x 0 to 10 in its own
    // coordinates.
    clip.move(-origin.x, -origin.y);
    return clip;
}

// The point is taken as global: makeLocal subtracts the origin of this view and of every owner.
bool TView::mouseInView(TPoint mouse) const { return getExtent().contains(makeLocal(mouse)); }

bool TView::containsMouse(const TEvent &event) const {
    return (state & sfVisible) != 0 && mouseInView(event.mouse.where);
}

void TView::setBounds(const TRect &bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

void TView::changeBounds(const TRect &bounds) {
    setBounds(bounds);
    drawView();
}

void TView::calcBounds(TRect &bounds, TPoint delta) {
    bounds = getBounds();
    // With gfGrowRel an edge scales with the owner: owner->size is already the new size, so s - d
    // is the old one. Example: edge 40, old width 80, new 100 gives (4000 + 40) / 80 = 50. Without
    // gfGrowRel the edge just moves by d.
    auto grow = [&](int &i, int s, int d) {
        if ((growMode & gfGrowRel) != 0 && s != d)
            i = (i * s + ((s - d) >> 1)) / (s - d);
        else
            i += d;
    };
    // This needs an owner; TGroup::changeBounds calls it only for its children.
    int sx = owner->size.x, sy = owner->size.y;
    if (growMode & gfGrowLoX)
        grow(bounds.a.x, sx, delta.x);
    if (growMode & gfGrowHiX)
        grow(bounds.b.x, sx, delta.x);
    if (growMode & gfGrowLoY)
        grow(bounds.a.y, sy, delta.y);
    if (growMode & gfGrowHiY)
        grow(bounds.b.y, sy, delta.y);
    TPoint minLim, maxLim;
    sizeLimits(minLim, maxLim);
    // The size is clamped into the limits, with the maximum never below the minimum, and the left
    // or top edge stays fixed.
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, minLim.x, std::max(minLim.x, maxLim.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, minLim.y, std::max(minLim.y, maxLim.y));
}

void TView::locate(TRect &bounds) {
    TPoint min, max;
    sizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
    // changeBounds, and so a repaint, is skipped when nothing changed.
    if (!(bounds == getBounds()))
        changeBounds(bounds);
}

void TView::growTo(int x, int y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

void TView::moveTo(int x, int y) {
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

TPoint TView::makeGlobal(TPoint source) const {
    for (const TView *v = this; v != nullptr; v = v->owner)
        source += v->origin;
    return source;
}

TPoint TView::makeLocal(TPoint source) const {
    for (const TView *v = this; v != nullptr; v = v->owner)
        source -= v->origin;
    return source;
}

namespace {
void moveGrow(TView *view, TPoint p, TPoint s, TRect &limits, TPoint minSize, TPoint maxSize, uchar mode) {
    s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
    s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
    // After the size is clamped, the position keeps at least one column and row inside the limits.
    // The dmLimit flags then hold the chosen edges fully inside. Example: limits 0 to 80 and width
    // 20 allow x from -19 to 79, or at most 60 with dmLimitHiX.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX)
        p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY)
        p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX)
        p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY)
        p.y = std::min(p.y, limits.b.y - s.y);
    TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
    view->locate(r);
}
}  // namespace

void TView::dragView(TEvent &event, uchar mode, TRect &limits, TPoint minSize, TPoint maxSize) {
    setState(sfDragging, true);
    // The screen may change size during the drag: the limits follow the
    // owner's far edges, so the view never ends up beyond the new screen.
    const TPoint ownerSize = owner != nullptr ? owner->size : TPoint{0, 0};
    const TRect startLimits = limits;
    auto follow = [&] {
        // The growth of the owner's size since the drag began is added to the limits' far corner.
        if (owner != nullptr)
            limits.b = startLimits.b + (owner->size - ownerSize);
    };
    if (event.what == evMouseDown) {
        if (mode & dmDragMove) {
            // This offset from the pointer to the origin keeps the grab point under the pointer
            // while moving.
            TPoint p = origin - event.mouse.where;
            do {
                follow();
                moveGrow(this, event.mouse.where + p, size, limits, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        } else {
            // When sizing, the offset from the pointer to the size makes the far corner follow the
            // pointer.
            TPoint p = size - event.mouse.where;
            do {
                follow();
                moveGrow(this, origin, event.mouse.where + p, limits, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        }
    } else {
        // Keyboard: arrows move (or size with Shift), Enter keeps, Esc restores.
        TRect saveBounds = getBounds();
        for (;;) {
            TPoint p = origin, s = size;
            keyEvent(event);
            bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
            // Keys size the view when growing is allowed and either Shift is held or moving is not
            // allowed.
            bool grow = (mode & dmDragGrow) && (shift || !(mode & dmDragMove));
            TPoint &t = grow ? s : p;
            switch (event.keyDown.keyCode) {
            case kbLeft: --t.x; break;
            case kbRight: ++t.x; break;
            case kbUp: --t.y; break;
            case kbDown: ++t.y; break;
            case kbCtrlLeft: t.x -= 8; break;
            case kbCtrlRight: t.x += 8; break;
            // Home, End, PgUp and PgDn jump to the edges of the limits only when moving. For
            // example, End sets x to limits.b.x minus the width.
            case kbHome:
                if (!grow)
                    t.x = limits.a.x;
                break;
            case kbEnd:
                if (!grow)
                    t.x = limits.b.x - s.x;
                break;
            case kbPgUp:
                if (!grow)
                    t.y = limits.a.y;
                break;
            case kbPgDn:
                if (!grow)
                    t.y = limits.b.y - s.y;
                break;
            // Esc puts back the bounds from before the keyboard drag. Then Esc and Enter both end
            // dragging.
            case kbEsc: locate(saveBounds); [[fallthrough]];
            case kbEnter: setState(sfDragging, false); return;
            default: break;
            }
            follow();
            moveGrow(this, p, s, limits, minSize, maxSize, mode);
        }
    }
    setState(sfDragging, false);
}

void TView::requestRepaint() {
    if (tvscreen::repaintRequest)
        tvscreen::repaintRequest();
}

void TView::draw() {
    TDrawBuffer b;
    // Only one row is filled; writeLine repeats it for every row.
    b.moveChar(0, ' ', getColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

void TView::drawView() { requestRepaint(); }

void TView::paint() {
    if (state & sfVisible)
        draw();
}

void TView::hide() {
    if (state & sfVisible)
        setState(sfVisible, false);
}

void TView::show() {
    if (!(state & sfVisible))
        setState(sfVisible, true);
}

bool TView::exposed() const {
    for (const TView *v = this; v != nullptr; v = v->owner)
        if (!(v->state & sfVisible))
            return false;
    // A view is exposed when it and every owner are visible and it has a nonzero size. Overlap by
    // siblings is not considered.
    return size.x > 0 && size.y > 0;
}

void TView::writeBuf(int x, int y, int w, int h, const ScreenCell *cells) {
    auto &c = tvscreen::canvas;
    if (c.cells == nullptr || w <= 0 || h <= 0)
        return;
    // Global clip: this view's extent cut by every owner's.
    TPoint g = makeGlobal({0, 0});
    // The clip starts as the view's rectangle in global coordinates and is cut by each owner's
    // global rectangle and by the canvas. Cells outside it are skipped.
    TRect clip(g, g + size);
    for (const TGroup *o = owner; o != nullptr; o = o->owner) {
        TPoint og = o->makeGlobal({0, 0});
        clip.intersect(TRect(og, og + o->size));
    }
    clip.intersect(TRect(0, 0, c.width, c.height));
    for (int row = 0; row < h; ++row) {
        int gy = g.y + y + row;
        if (gy < clip.a.y || gy >= clip.b.y)
            continue;
        for (int col = 0; col < w; ++col) {
            int gx = g.x + x + col;
            if (gx < clip.a.x || gx >= clip.b.x)
                continue;
            // Source cells are read row by row with a stride of w.
            c.cells[gy * c.width + gx] = cells[row * w + col];
        }
    }
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer &b) {
    // The cells of all rows follow each other in the buffer.
    if (w > 0 && h > 0 && w * h <= maxViewWidth)
        writeBuf(x, y, w, h, b.data());
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer &b) {
    // Every row uses the same buffer start, so the one line is repeated down h rows, at most
    // maxViewWidth wide.
    for (int row = 0; row < h; ++row)
        writeBuf(x, y + row, std::min(w, maxViewWidth), 1, b.data());
}

void TView::writeChar(int x, int y, char ch, uchar colour, int count) {
    TDrawBuffer b;
    b.moveChar(0, ch, mapColor(colour), count);
    writeLine(x, y, count, 1, b);
}

void TView::writeStr(int x, int y, std::string_view str, uchar colour) {
    TDrawBuffer b;
    // Only as many columns as moveStr filled are written.
    int n = b.moveStr(0, str, mapColor(colour));
    writeLine(x, y, n, 1, b);
}

void TView::setCursor(int x, int y) {
    cursor = {x, y};
    requestRepaint();
}

void TView::showCursor() { setState(sfCursorVis, true); }
void TView::hideCursor() { setState(sfCursorVis, false); }
void TView::normalCursor() { setState(sfCursorIns, false); }
void TView::blockCursor() { setState(sfCursorIns, true); }

const TPalette &TView::getPalette() const { return emptyPalette; }

uchar TView::mapColor(uchar colour) {
    // Each palette up the owner chain maps the index to an entry (1 to its size), and that entry
    // becomes the index into the next palette. Views with an empty palette pass the index through.
    // A zero or out-of-range index gives the error attribute.
    if (colour == 0)
        return 0xCF;  // error attribute: bright white on red
    for (const TView *v = this; v != nullptr; v = v->owner) {
        const TPalette &p = v->getPalette();
        if (p.size() != 0) {
            if (colour > p.size())
                return 0xCF;
            colour = p[colour];
            if (colour == 0)
                return 0xCF;
        }
    }
    return colour;
}

uchar TView::getColor(ushort colour) { return mapColor(static_cast<uchar>(colour & 0xFF)); }

TAttrPair TView::getColorPair(ushort colours) {
    // Low and high bytes are mapped separately and then rejoined in the same byte positions.
    return static_cast<TAttrPair>(mapColor(static_cast<uchar>(colours & 0xFF)) |
                                  (mapColor(static_cast<uchar>(colours >> 8)) << 8));
}

void TView::setState(ushort aState, bool enable) {
    if (enable)
        state |= aState;
    else
        state &= ~aState;
    // Without an owner only the bits change: there is no repaint and no broadcast.
    if (owner == nullptr)
        return;
    switch (aState) {
    case sfVisible:
        // Showing or hiding a selectable view makes the owner's front-most visible selectable
        // child current, or none.
        if (options & ofSelectable)
            owner->setCurrent(
                owner->firstThat([](TView *p) { return (p->state & sfVisible) && (p->options & ofSelectable); }),
                normalSelect);
        requestRepaint();
        break;
    case sfCursorVis:
    case sfCursorIns: requestRepaint(); break;
    case sfFocused:
        // The broadcast carries this view as infoPtr. TLabel listens for it to relight.
        message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        requestRepaint();
        break;
    default: break;
    }
}

void TView::select() {
    if (!(options & ofSelectable))
        return;
    // A top-select view is brought to the front, and putInFrontOf then makes the front-most
    // selectable child current.
    if (options & ofTopSelect)
        makeFirst();
    else if (owner != nullptr)
        owner->setCurrent(this, normalSelect);
}

bool TView::focus() {
    // A view that is already selected or modal counts as focused. Otherwise the owner chain is
    // focused first, and the owner's current view, if it validates, must accept cmReleasedFocus. A
    // refusal leaves focus where it was and returns false.
    if (state & (sfSelected | sfModal))
        return true;
    if (owner == nullptr)
        return true;
    if (!owner->focus())
        return false;
    if (owner->current == nullptr || !(owner->current->options & ofValidate) ||
        owner->current->valid(cmReleasedFocus)) {
        select();
        return true;
    }
    return false;
}

void TView::makeFirst() {
    if (owner != nullptr)
        putInFrontOf(owner->first());
}

void TView::putInFrontOf(TView *target) {
    // Nothing happens without an owner, when target is this view, when the view already sits right
    // in front of target, or when target belongs to another group.
    if (owner == nullptr || target == this || (target != nullptr && target == nextView()) ||
        (target != nullptr && target->owner != owner))
        return;
    TGroup *o = owner;
    // insertBefore hides the view and shows it again, so the visibility change runs with the owner
    // set. remove clears current if it was this view.
    o->remove(this);
    o->insertBefore(this, target);
    if (options & ofSelectable)
        o->setCurrent(o->firstThat([](TView *p) { return (p->state & sfVisible) && (p->options & ofSelectable); }),
                      normalSelect);
    requestRepaint();
}

TView *TView::nextView() const {
    if (owner == nullptr)
        return nullptr;
    // Children are stored front first, so the next view is the one just behind.
    int i = owner->indexOf(this);
    const auto &v = owner->subViews();
    return i >= 0 && i + 1 < static_cast<int>(v.size()) ? v[i + 1] : nullptr;
}

TView *TView::prevView() const {
    if (owner == nullptr)
        return nullptr;
    int i = owner->indexOf(this);
    return i > 0 ? owner->subViews()[i - 1] : nullptr;
}

TView *TView::topView() {
    // The view execView is running wins. Otherwise the nearest view up the owner chain with
    // sfModal is returned, or null.
    if (theTopView != nullptr)
        return theTopView;
    TView *p = this;
    while (p != nullptr && !(p->state & sfModal))
        p = p->owner;
    return p;
}

ushort TView::getHelpCtx() { return (state & sfDragging) ? 1 : helpCtx; }

bool TView::valid(ushort) { return true; }

void TView::handleEvent(TEvent &event) {
    // A press on an unselected, enabled, selectable view focuses it. The click is consumed unless
    // focusing succeeded and the view has ofFirstClick.
    if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
        if (!focus() || !(options & ofFirstClick))
            clearEvent(event);
    }
}

void TView::getEvent(TEvent &event) {
    if (owner != nullptr)
        owner->getEvent(event);
    else
        event.what = evNothing;
}

void TView::putEvent(TEvent &event) {
    if (owner != nullptr)
        owner->putEvent(event);
}

void TView::clearEvent(TEvent &event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

bool TView::eventAvail() {
    TEvent event;
    getEvent(event);
    // The event is put back with putEvent, so a later getEvent can read it again.
    if (event.what != evNothing)
        putEvent(event);
    return event.what != evNothing;
}

bool TView::mouseEvent(TEvent &event, ushort mask) {
    // Events outside the mask are discarded until one matches or the button is released. For
    // example, key presses during a mouse drag are dropped. Returns false on release.
    do {
        getEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void TView::keyEvent(TEvent &event) {
    // Everything but key presses is discarded.
    do {
        getEvent(event);
    } while (event.what != evKeyDown);
}

bool TView::commandEnabled(ushort) const { return true; }

int TView::dataSize() { return 0; }
void TView::getData(void *) {}
void TView::setData(void *) {}

ushort TView::execute() { return cmCancel; }

void TView::endModal(ushort command) {
    // TGroup overrides this to record the command when modal. Other views forward it to the modal
    // top view.
    if (TView *p = topView(); p != nullptr && p != this)
        p->endModal(command);
}

void TView::shutDown() {
    // Hiding first lets the owner pick a new current view and repaint before the view is detached.
    hide();
    if (owner != nullptr)
        owner->remove(this);
}

void TView::destroy(TView *view) {
    if (view == nullptr)
        return;
    // shutDown detaches the view from its owner before it is deleted.
    view->shutDown();
    delete view;
}

void *message(TView *receiver, ushort what, ushort command, void *infoPtr) {
    if (receiver == nullptr)
        return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->handleEvent(event);
    // clearEvent stores the handling view in infoPtr, so a handled message returns that view. An
    // unhandled one returns null.
    return event.what == evNothing ? event.message.infoPtr : nullptr;
}

// ---- TGroup ----

TGroup::TGroup(const TRect &bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    // Groups take every event class and filter them per child in doHandleEvent.
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Normally emptied by shutDown; free anything left so nothing leaks.
    while (!children.empty()) {
        TView *p = children.front();
        children.erase(children.begin());
        // The child is detached before deletion, so its owner pointer no longer refers to this
        // group.
        p->owner = nullptr;
        delete p;
    }
}

void TGroup::shutDown() {
    // Back to front, so windows go before the views they cover.
    while (!children.empty())
        destroy(children.back());
    current = nullptr;
    TView::shutDown();
}

int TGroup::indexOf(const TView *p) const {
    auto it = std::find(children.begin(), children.end(), p);
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

void TGroup::insert(TView *p) { insertBefore(p, first()); }

void TGroup::insertBefore(TView *p, TView *target) {
    if (p == nullptr || p->owner != nullptr)
        return;
    if (target != nullptr && target->owner != this)
        return;
    // Centring uses the group's size at insertion time.
    if (p->options & ofCenterX)
        p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY)
        p->origin.y = (size.y - p->size.y) / 2;
    // The view is hidden while it is inserted and shown again afterwards, so setState(sfVisible)
    // runs with the owner set and recomputes current. sfActive is reapplied the same way.
    ushort saveState = p->state;
    p->hide();
    // A null target puts the view at the back.
    auto pos = target == nullptr ? children.end() : children.begin() + indexOf(target);
    children.insert(pos, p);
    p->owner = this;
    if (saveState & sfVisible)
        p->show();
    if (saveState & sfActive)
        p->setState(sfActive, true);
    requestRepaint();
}

void TGroup::remove(TView *p) {
    int i = indexOf(p);
    if (i < 0)
        return;
    ushort saveState = p->state;
    p->hide();
    i = indexOf(p);  // hiding may have reordered nothing, but stay safe
    if (i >= 0)
        children.erase(children.begin() + i);
    p->owner = nullptr;
    if (current == p)
        current = nullptr;
    // The visible bit is restored so that a later insertBefore, which reads the saved state, shows
    // the view again.
    if (saveState & sfVisible)
        p->state |= sfVisible;
    requestRepaint();
}

TView *TGroup::firstThat(const std::function<bool(TView *)> &test) const {
    for (TView *p : children)
        if (test(p))
            return p;
    return nullptr;
}

void TGroup::forEach(const std::function<void(TView *)> &action) const {
    // Copy: an action may reorder or remove views.
    std::vector<TView *> copy = children;
    for (TView *p : copy)
        if (indexOf(p) >= 0)
            action(p);
}

// The candidate Tab or F6 would move to. Subviews are kept front first and
// insert() puts a view in front, so going forwards through the z-order goes
// backwards through the insertion order: Tab asks for focusNext(false).
TView *TGroup::findNext(bool forwards) const {
    if (children.empty())
        return nullptr;
    int n = static_cast<int>(children.size());
    int start = current != nullptr ? indexOf(current) : (forwards ? -1 : n);
    for (int k = 1; k <= n; ++k) {
        // The index wraps both ways, and the double modulo keeps it non-negative. With no current
        // view, forwards starts at 0 and backwards at n - 1. The search stops when it returns to
        // current, and the first visible, enabled, selectable child is the candidate.
        int i = ((forwards ? start + k : start - k) % n + n) % n;
        TView *p = children[static_cast<size_t>(i)];
        if (p == current)
            break;
        if ((p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable))
            return p;
    }
    return nullptr;
}

bool TGroup::focusNext(bool forwards) {
    TView *p = findNext(forwards);
    // Having no candidate counts as success.
    return p == nullptr || p->focus();
}

void TGroup::selectNext(bool forwards) {
    // Selection moves only while the group has a current view.
    if (TView *p = findNext(forwards); p != nullptr && current != nullptr)
        p->select();
}

// Subviews are kept front first, so the insertion order runs from the back.
int TGroup::dataSize() {
    int total = 0;
    // dataSize, getData and setData all walk children in insertion order, advancing through the
    // record by each child's size. A record's fields therefore line up with the order the children
    // were inserted.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        total += (*it)->dataSize();
    return total;
}

void TGroup::getData(void *rec) {
    auto *bytes = static_cast<char *>(rec);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->getData(bytes);
        bytes += (*it)->dataSize();
    }
}

void TGroup::setData(void *rec) {
    auto *bytes = static_cast<char *>(rec);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->setData(bytes);
        bytes += (*it)->dataSize();
    }
}

void TGroup::setCurrent(TView *p, selectMode mode) {
    if (current == p)
        return;
    // The order is: the old view loses focus, then loses selection unless enterSelect; the new
    // view gains selection unless leaveSelect, then gains focus if the group has focus.
    if ((state & sfFocused) && current != nullptr)
        current->setState(sfFocused, false);
    if (mode != enterSelect && current != nullptr)
        current->setState(sfSelected, false);
    if (mode != leaveSelect && p != nullptr)
        p->setState(sfSelected, true);
    current = p;
    if ((state & sfFocused) && p != nullptr)
        p->setState(sfFocused, true);
}

void TGroup::draw() {
    // Painting back to front lets front views paint last, over those behind them.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->paint();
}

void TGroup::paint() {
    if (state & sfVisible)
        draw();
}

void TGroup::doHandleEvent(TView *p, TEvent &event) {
    // Disabled views still receive broadcasts but not mouse, key or command events. The pre- and
    // post-process phases only reach views with the matching option, and eventMask filters what is
    // left.
    if (p == nullptr || ((p->state & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))))
        return;
    if (phase == phPreProcess && !(p->options & ofPreProcess))
        return;
    if (phase == phPostProcess && !(p->options & ofPostProcess))
        return;
    if (event.what & p->eventMask)
        p->handleEvent(event);
}

void TGroup::offerToAll(TEvent &event) {
    // A copy: a handler may insert or remove views.
    for (TView *p : std::vector<TView *>(children)) {
        // Offering stops as soon as a handler clears the event.
        if (event.what == evNothing)
            break;
        if (indexOf(p) >= 0)
            doHandleEvent(p, event);
    }
}

void TGroup::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    // Key and command events pass through three phases: pre-process views, the current view, then
    // post-process views.
    if (event.what & (evKeyboard | evCommand)) {
        phase = phPreProcess;
        offerToAll(event);
        phase = phFocused;
        if (event.what != evNothing)
            doHandleEvent(current, event);
        phase = phPostProcess;
        offerToAll(event);
        phase = phFocused;
    } else if (event.what & evMouse) {
        phase = phFocused;
        // The front-most visible child under the pointer gets the event, or no child if none is
        // under it.
        TView *p = firstThat([&](TView *v) { return v->containsMouse(event); });
        doHandleEvent(p, event);
    } else if (event.what != evNothing) {
        phase = phFocused;
        offerToAll(event);
    }
}

void TGroup::changeBounds(const TRect &bounds) {
    // When only the position changes, the view is moved and repainted. When the size changes, each
    // child is laid out again from the size difference.
    TPoint d = (bounds.b - bounds.a) - size;
    if (d.x == 0 && d.y == 0) {
        setBounds(bounds);
        drawView();
        return;
    }
    setBounds(bounds);
    forEach([&](TView *p) {
        TRect r;
        p->calcBounds(r, d);
        p->changeBounds(r);
    });
    drawView();
}

void TGroup::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Active and dragging pass to every child, but focus passes only to the current view.
    if (aState & (sfActive | sfDragging))
        forEach([&](TView *p) { p->setState(aState, enable); });
    if ((aState & sfFocused) && current != nullptr)
        current->setState(sfFocused, enable);
}

bool TGroup::valid(ushort command) {
    if (command == cmReleasedFocus)
        return current == nullptr || !(current->options & ofValidate) || current->valid(command);
    for (TView *p : std::vector<TView *>(children))
        if (indexOf(p) >= 0 && !p->valid(command))
            return false;
    return true;
}

ushort TGroup::getHelpCtx() {
    ushort h = hcNoContext;
    // The deepest current view's help context wins unless it is hcNoContext.
    if (current != nullptr)
        h = current->getHelpCtx();
    if (h == hcNoContext)
        h = TView::getHelpCtx();
    return h;
}

ushort TGroup::execView(TView *p) {
    if (p == nullptr)
        return cmCancel;
    // The options, owner, top view and current view are saved, and everything is restored after
    // execute returns. The view is made modal, unselectable and current with enterSelect, and it
    // is inserted and removed only if it had no owner.
    ushort saveOptions = p->options;
    TGroup *saveOwner = p->owner;
    TView *saveTopView = theTopView;
    TView *saveCurrent = current;
    theTopView = p;
    p->options &= ~ofSelectable;
    p->setState(sfModal, true);
    setCurrent(p, enterSelect);
    if (saveOwner == nullptr)
        insert(p);
    ushort result = p->execute();
    if (saveOwner == nullptr)
        remove(p);
    setCurrent(saveCurrent, leaveSelect);
    p->setState(sfModal, false);
    p->options = saveOptions;
    theTopView = saveTopView;
    return result;
}

ushort TGroup::execute() {
    // The inner loop runs until endModal sets endState. The outer loop repeats when valid refuses
    // that state, so a view that rejects the ending command keeps running.
    do {
        endState = 0;
        do {
            TEvent e;
            getEvent(e);
            handleEvent(e);
            // Events nobody handled go to eventError, which climbs the owners.
            if (e.what != evNothing)
                eventError(e);
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

void TGroup::endModal(ushort command) {
    if (state & sfModal)
        endState = command;
    else
        TView::endModal(command);
}

void TGroup::eventError(TEvent &event) {
    if (owner != nullptr)
        owner->eventError(event);
}
