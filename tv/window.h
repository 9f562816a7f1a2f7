// Scrollers, windows and the desktop they live on.
#pragma once

#include <string>

#include "tv/frame.h"
#include "tv/view.h"

class TScroller : public TView {
public:
    TScroller(const TRect &bounds, TScrollBar *aHScrollBar, TScrollBar *aVScrollBar);
    void changeBounds(const TRect &bounds) override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    virtual void scrollDraw();
    void scrollTo(int x, int y);
    void setLimit(int x, int y);
    void setState(ushort aState, bool enable) override;
    void shutDown() override;

    TPoint delta;
    TPoint limit;
    TScrollBar *hScrollBar;
    TScrollBar *vScrollBar;

protected:
    int drawLock = 0;
    bool drawFlag = false;
    void checkDraw();

private:
    void showSBar(TScrollBar *bar);
};

// Window flags.
constexpr uchar wfMove = 0x01;
constexpr uchar wfGrow = 0x02;
constexpr uchar wfClose = 0x04;
constexpr uchar wfZoom = 0x08;
constexpr short wnNoNumber = 0;

// Window palettes.
constexpr short wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;

class TWindow : public TGroup {
public:
    TWindow(const TRect &bounds, std::string_view aTitle, short aNumber);
    void shutDown() override;

    virtual void close();
    const TPalette &getPalette() const override;
    virtual std::string getTitle(int maxSize);
    void handleEvent(TEvent &event) override;
    virtual TFrame *initFrame(const TRect &bounds);
    void setState(ushort aState, bool enable) override;
    void sizeLimits(TPoint &min, TPoint &max) override;
    // When the owner changes size the window goes back to where it was put
    // last (by its maker, a drag or a zoom), as far as the owner lets it: a
    // terminal that shrank and grew back shows every window as before.
    void calcBounds(TRect &bounds, TPoint delta) override;
    TScrollBar *standardScrollBar(ushort aOptions);
    virtual void zoom();
    // Moves or sizes the window with the mouse or keyboard within its owner.
    void dragWindow(TEvent &event, uchar mode);

    uchar flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    short number;
    short palette = wpBlueWindow;
    TFrame *frame = nullptr;
    std::string title;

private:
    TRect home;          // where the window was put last
    bool homeFills = false;  // ... which was all of its owner (zoomed)
    TRect fitted;        // where calcBounds last put it for the owner's size
};

class TBackground : public TView {
public:
    TBackground(const TRect &bounds, char aPattern);
    void draw() override;
    const TPalette &getPalette() const override;
    char pattern;
};

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect &bounds);
    void handleEvent(TEvent &event) override;
    void shutDown() override;
    TBackground *background = nullptr;
};
