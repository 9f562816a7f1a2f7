// Views and groups: the tree every screen element lives in.
//
// Drawing is retained: a view's draw() writes through writeBuf/writeLine, and
// those writes only land while the program repaints the whole tree back to
// front (see TProgram). drawView() therefore just asks for a repaint; the
// painter's order takes care of overlapping windows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/draw_buffer.h"
#include "tv/events.h"

class TGroup;

// A palette maps a view's colour indexes (1-based) to its owner's.
class TPalette {
public:
    TPalette() = default;
    TPalette(const char *bytes, int count) : data(bytes, static_cast<size_t>(count)) {}
    uchar operator[](int index) const { return static_cast<uchar>(data[static_cast<size_t>(index - 1)]); }
    int size() const { return static_cast<int>(data.size()); }

private:
    std::string data;
};

// Options.
constexpr ushort ofSelectable = 0x001;
constexpr ushort ofTopSelect = 0x002;
constexpr ushort ofFirstClick = 0x004;
constexpr ushort ofFramed = 0x008;
constexpr ushort ofPreProcess = 0x010;
constexpr ushort ofPostProcess = 0x020;
constexpr ushort ofBuffered = 0x040;
constexpr ushort ofTileable = 0x080;
constexpr ushort ofCenterX = 0x100;
constexpr ushort ofCenterY = 0x200;
constexpr ushort ofCentered = 0x300;
constexpr ushort ofValidate = 0x400;

// States.
constexpr ushort sfVisible = 0x001;
constexpr ushort sfCursorVis = 0x002;
constexpr ushort sfCursorIns = 0x004;
constexpr ushort sfShadow = 0x008;
constexpr ushort sfActive = 0x010;
constexpr ushort sfSelected = 0x020;
constexpr ushort sfFocused = 0x040;
constexpr ushort sfDragging = 0x080;
constexpr ushort sfDisabled = 0x100;
constexpr ushort sfModal = 0x200;
constexpr ushort sfDefault = 0x400;
constexpr ushort sfExposed = 0x800;

// Grow modes: which edges follow the owner's bottom-right corner.
constexpr uchar gfGrowLoX = 0x01;
constexpr uchar gfGrowLoY = 0x02;
constexpr uchar gfGrowHiX = 0x04;
constexpr uchar gfGrowHiY = 0x08;
constexpr uchar gfGrowAll = 0x0F;
constexpr uchar gfGrowRel = 0x10;

// Drag modes.
constexpr uchar dmDragMove = 0x01;
constexpr uchar dmDragGrow = 0x02;
constexpr uchar dmLimitLoX = 0x10;
constexpr uchar dmLimitLoY = 0x20;
constexpr uchar dmLimitHiX = 0x40;
constexpr uchar dmLimitHiY = 0x80;
constexpr uchar dmLimitAll = 0xF0;

class TView {
public:
    enum phaseType { phFocused, phPreProcess, phPostProcess };
    enum selectMode { normalSelect, enterSelect, leaveSelect };

    explicit TView(const TRect &bounds);
    TView(const TView &) = delete;
    TView &operator=(const TView &) = delete;
    virtual ~TView();

    // Geometry.
    virtual void sizeLimits(TPoint &min, TPoint &max);
    TRect getBounds() const;
    TRect getExtent() const;
    TRect getClipRect() const;
    bool mouseInView(TPoint mouse) const;
    bool containsMouse(const TEvent &event) const;
    void locate(TRect &bounds);
    virtual void dragView(TEvent &event, uchar mode, TRect &limits, TPoint minSize, TPoint maxSize);
    virtual void calcBounds(TRect &bounds, TPoint delta);
    virtual void changeBounds(const TRect &bounds);
    void growTo(int x, int y);
    void moveTo(int x, int y);
    void setBounds(const TRect &bounds);
    TPoint makeGlobal(TPoint source) const;
    TPoint makeLocal(TPoint source) const;

    // Drawing.
    virtual void draw();
    void drawView();
    void hide();
    void show();
    bool exposed() const;
    void writeBuf(int x, int y, int w, int h, const TDrawBuffer &b);
    void writeBuf(int x, int y, int w, int h, const ScreenCell *cells);
    void writeLine(int x, int y, int w, int h, const TDrawBuffer &b);
    void writeChar(int x, int y, char c, uchar colour, int count);
    void writeStr(int x, int y, std::string_view str, uchar colour);
    // Paints this view (and, for groups, its subviews) onto the screen.
    virtual void paint();

    // Cursor.
    void setCursor(int x, int y);
    void showCursor();
    void hideCursor();
    void normalCursor();
    void blockCursor();

    // Colours.
    virtual const TPalette &getPalette() const;
    uchar getColor(ushort colour);
    TAttrPair getColorPair(ushort colours);
    uchar mapColor(uchar index);

    // State and focus.
    bool getState(ushort aState) const { return (state & aState) == aState; }
    virtual void setState(ushort aState, bool enable);
    void select();
    bool focus();
    void makeFirst();
    void putInFrontOf(TView *target);
    TView *nextView() const;
    TView *prevView() const;
    TView *topView();
    virtual ushort getHelpCtx();
    virtual bool valid(ushort command);

    // Events.
    virtual void handleEvent(TEvent &event);
    virtual void getEvent(TEvent &event);
    virtual void putEvent(TEvent &event);
    void clearEvent(TEvent &event);
    bool eventAvail();
    bool mouseEvent(TEvent &event, ushort mask);
    void keyEvent(TEvent &event);
    bool commandEnabled(ushort command) const;

    // Data records: a dialog's controls read and write one record, each its
    // own dataSize() bytes in insertion order.
    virtual int dataSize();
    virtual void getData(void *rec);
    virtual void setData(void *rec);

    // Modal execution.
    virtual ushort execute();
    virtual void endModal(ushort command);

    virtual void shutDown();
    // Shuts a view down and frees it; null is allowed.
    static void destroy(TView *view);

    TGroup *owner = nullptr;
    TPoint origin;
    TPoint size;
    TPoint cursor;
    uchar growMode = 0;
    uchar dragMode = dmLimitLoY;
    ushort helpCtx = hcNoContext;
    ushort state = sfVisible;
    ushort options = 0;
    ushort eventMask = evMouseDown | evKeyDown | evCommand;

protected:
    void requestRepaint();
};

class TGroup : public TView {
public:
    explicit TGroup(const TRect &bounds);
    ~TGroup() override;

    void shutDown() override;

    // Children, front (top-most) first.
    const std::vector<TView *> &subViews() const { return children; }
    TView *first() const { return children.empty() ? nullptr : children.front(); }
    void insert(TView *p);
    void insertBefore(TView *p, TView *target);
    void remove(TView *p);
    TView *firstThat(const std::function<bool(TView *)> &test) const;
    void forEach(const std::function<void(TView *)> &action) const;
    int indexOf(const TView *p) const;

    void selectNext(bool forwards);
    void setCurrent(TView *p, selectMode mode);
    bool focusNext(bool forwards);

    int dataSize() override;
    void getData(void *rec) override;
    void setData(void *rec) override;

    void draw() override;
    void paint() override;
    void redraw() { drawView(); }
    void handleEvent(TEvent &event) override;
    void changeBounds(const TRect &bounds) override;
    void setState(ushort aState, bool enable) override;
    bool valid(ushort command) override;
    ushort getHelpCtx() override;

    ushort execView(TView *p);
    ushort execute() override;
    void endModal(ushort command) override;
    virtual void eventError(TEvent &event);

    TView *current = nullptr;
    phaseType phase = phFocused;
    ushort endState = 0;

private:
    TView *findNext(bool forwards) const;
    void doHandleEvent(TView *p, TEvent &event);
    void offerToAll(TEvent &event);
    std::vector<TView *> children;
};

// Hands an event of the given class and command straight to receiver. Answers
// the event's info pointer when a view handled it (cleared it), else null.
void *message(TView *receiver, ushort what, ushort command, void *infoPtr);

// The view tree's root needs these; the program sets them.
namespace tvscreen {
// Where painted cells go: the program's screen buffer, or null outside a repaint.
struct Canvas {
    ScreenCell *cells = nullptr;
    int width = 0;
    int height = 0;
};
extern Canvas canvas;
// Asks the program to repaint before it next waits for input.
extern std::function<void()> repaintRequest;
}  // namespace tvscreen
