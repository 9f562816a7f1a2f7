// The program: owns the screen, runs the event loop and holds the desktop,
// menu bar and status line.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "tv/platform/driver.h"
#include "tv/view.h"

class TStatusLine;
class TMenuBar;
class TDeskTop;

// Where the program's screen and input come from; set before a program is built.
struct TScreen {
    static PlatformDriver *driver;
};

// The three factories a program is built through, in the order desktop,
// status line, menu bar.
class TProgInit {
public:
    TProgInit(TStatusLine *(*cStatusLine)(TRect), TMenuBar *(*cMenuBar)(TRect), TDeskTop *(*cDeskTop)(TRect))
        : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {}

protected:
    TStatusLine *(*createStatusLine)(TRect);
    TMenuBar *(*createMenuBar)(TRect);
    TDeskTop *(*createDeskTop)(TRect);
};

class TProgram : public TGroup, public virtual TProgInit {
public:
    TProgram();
    ~TProgram() override;
    void shutDown() override;

    bool canMoveFocus();
    ushort executeDialog(TView *dialog, void *data = nullptr);
    void getEvent(TEvent &event) override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    virtual void idle();
    TView *insertWindow(TView *window);
    void putEvent(TEvent &event) override;
    virtual void run();
    TView *validView(TView *p);
    void eventError(TEvent &) override {}
    // Lays the bars and the desktop out from the screen's edges.
    void changeBounds(const TRect &bounds) override;

    static TStatusLine *initStatusLine(TRect r);
    static TMenuBar *initMenuBar(TRect r);
    static TDeskTop *initDeskTop(TRect r);

    // Paints the view tree if anything asked for it and hands the result to the driver.
    void flushScreen();
    bool hasPendingEvents() const { return !pending.empty(); }
    // Reads back a painted cell (for tests and diagnostics).
    ScreenCell screenCell(int x, int y) const;

    static TProgram *application;
    static TStatusLine *statusLine;
    static TMenuBar *menuBar;
    static TDeskTop *deskTop;

private:
    void resizeScreen();
    void placeCursor();
    // Offers the views their work ahead (cmIdleWork) a piece at a time for
    // as long as no input waits and some view has work: answers whether an
    // event came meanwhile.
    bool workUntilInput(PlatformDriver &d, TEvent &event);

    // Each subview's edges as laid out for the screen: an edge that follows
    // the far side of the screen is kept as its distance from it. Sizes worked
    // out from these never lose what a tiny screen clamped away.
    std::map<TView *, TRect> edges;
    std::deque<TEvent> pending;
    std::vector<ScreenCell> screen;
    bool needsRepaint = true;
    uchar mouseButtons = 0;
    long long nextAutoMs = 0;  // when a held button next repeats
    TEvent lastMouse;
};

class TApplication : public TProgram {
public:
    TApplication();
};
