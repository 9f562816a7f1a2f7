/*
 * Tests how the view framework routes events and paints the screen through a headless driver,
 * which the fixture installs as the screen before it builds the application. Probe views append
 * their name to a shared journal for each event they keep, so a test reads the routing order from
 * the journal. Tests clear the journal after setup because inserting and selecting views already
 * produce events. Events either go straight to the application's handleEvent followed by a flush,
 * or are queued on the driver and drawn out by getEvent or a modal loop. The driver's starved hook
 * runs when its queue is empty, so a test can supply input at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/menu_view.h"
#include "tv/platform/headless_driver.h"
#include "tv/program.h"
#include "tv/window.h"

namespace {
// Cleared in SetUp, so entries never carry from one test into the next.
std::vector<std::string> journal;

// Records the events it sees and optionally consumes them.
class Probe : public TView {
public:
    // extraOptions lets a probe join the pre- or post-process phase; adding evBroadcast to the
    // mask lets broadcasts reach it too.
    Probe(const TRect &r, std::string aName, ushort extraOptions = 0, bool consume = false)
        : TView(r), name(std::move(aName)), consumes(consume) {
        options |= ofSelectable | extraOptions;
        eventMask |= evBroadcast;
    }
    void handleEvent(TEvent &event) override {
        TView::handleEvent(event);
        // An event that arrives cleared, or that the base handler clears, leaves no entry.
        if (event.what == evNothing)
            return;
        journal.push_back(name);
        // Broadcasts are never consumed, so a consuming probe still lets its siblings see them.
        if (consumes && event.what != evBroadcast)
            clearEvent(event);
    }
    // Fills every row of the view with the name's first letter in attribute 0x1F, which the
    // painting test looks for on screen.
    void draw() override {
        TDrawBuffer b;
        b.moveChar(0, name[0], 0x1F, size.x);
        writeLine(0, 0, size.x, size.y, b);
    }
    std::string name;
    bool consumes;
};

// Each test gets a 40 by 12 headless screen, set as the driver before the application is built.
class FrameworkTest : public ::testing::Test {
protected:
    HeadlessDriver screen{40, 12};
    std::unique_ptr<TApplication> app;
    void SetUp() override {
        journal.clear();
        TScreen::driver = &screen;
        app = std::make_unique<TApplication>();
    }
    void TearDown() override {
        // The reverse of SetUp: the application goes before the driver it was built on is unset.
        app.reset();
        TScreen::driver = nullptr;
    }
    // Skips the driver queue entirely, then flushes so that cell checks see the result.
    void send(TEvent e) {
        app->handleEvent(e);
        app->flushScreen();
    }
    // A bare key press with no shift or control state.
    static TEvent keyEvent(ushort code) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.controlKeyState = 0;
        return e;
    }
};
}  // namespace

TEST_F(FrameworkTest, FocusedEventsGoThroughPreProcessThenCurrentThenPostProcess) {
    auto *window = new TWindow(TRect(0, 0, 30, 8), "w", wnNoNumber);
    // The probes are inserted in the opposite order to the expected journal, so the order checked
    // comes from their options and not from insertion.
    auto *post = new Probe(TRect(1, 1, 5, 2), "post", ofPostProcess);
    auto *focused = new Probe(TRect(1, 2, 5, 3), "focused");
    auto *pre = new Probe(TRect(1, 3, 5, 4), "pre", ofPreProcess);
    window->insert(post);
    window->insert(focused);
    window->insert(pre);
    app->insertWindow(window);
    focused->select();
    ASSERT_EQ(window->current, focused);
    // Inserting and selecting already logged events; only the key's path is checked.
    journal.clear();
    send(keyEvent('x'));
    EXPECT_EQ(journal, (std::vector<std::string>{"pre", "focused", "post"}));

    // A view that consumes the event ends the walk.
    journal.clear();
    // Once the focused view clears the event, the post-process phase is never reached.
    focused->consumes = true;
    send(keyEvent('y'));
    EXPECT_EQ(journal, (std::vector<std::string>{"pre", "focused"}));
}

TEST_F(FrameworkTest, MouseEventsGoToTheTopmostViewUnderTheMouse) {
    auto *back = new TWindow(TRect(0, 0, 20, 8), "back", wnNoNumber);
    auto *backProbe = new Probe(TRect(1, 1, 19, 7), "back");
    back->insert(backProbe);
    auto *front = new TWindow(TRect(10, 2, 30, 10), "front", wnNoNumber);
    auto *frontProbe = new Probe(TRect(1, 1, 19, 7), "front");
    front->insert(frontProbe);
    app->insertWindow(back);
    app->insertWindow(front);
    journal.clear();
    TEvent e;
    e.what = evMouseDown;
    e.mouse.where = {12, 4};  // both windows cover it (desktop starts on row 1)
    e.mouse.buttons = mbLeftButton;
    send(e);
    ASSERT_FALSE(journal.empty());
    // Only the last entry is checked, and it must belong to the front window's probe.
    EXPECT_EQ(journal.back(), "front");
    journal.clear();
    e.mouse.where = {3, 3};  // only the back window is there: it comes forward
    send(e);
    // Pressing on an unfocused window selects it, making it the desktop's current view.
    EXPECT_EQ(TProgram::deskTop->current, back);
}

TEST_F(FrameworkTest, BroadcastsReachEveryViewAndFocusIsAnnounced) {
    auto *window = new TWindow(TRect(0, 0, 30, 8), "w", wnNoNumber);
    auto *a = new Probe(TRect(1, 1, 5, 2), "a");
    auto *b = new Probe(TRect(1, 2, 5, 3), "b");
    window->insert(a);
    window->insert(b);
    app->insertWindow(window);
    journal.clear();
    TEvent e;
    e.what = evBroadcast;
    e.message.command = 999;
    e.message.infoPtr = nullptr;
    // Sent to the window itself; each probe logs the broadcast once, giving two entries.
    window->handleEvent(e);
    EXPECT_EQ(journal.size(), 2u);
    // Selecting a view announces the focus change to its siblings.
    journal.clear();
    a->select();
    EXPECT_TRUE(a->getState(sfFocused));
    EXPECT_FALSE(b->getState(sfFocused));
    EXPECT_EQ(journal.size(), 4u);  // released and received, each seen by both probes
}

TEST_F(FrameworkTest, ModalExecutionEndsWithTheCommandGiven) {
    auto *dialog = new TWindow(TRect(0, 0, 20, 6), "modal", wnNoNumber);
    TEvent e;
    e.what = evCommand;
    e.message.command = cmOK;
    e.message.infoPtr = nullptr;
    screen.pushKey('q');
    screen.pushEvent(e);
    // The window does not handle cmOK itself; end the loop from outside it.
    int seen = 0;
    // Counts how often the loop found the queue empty; zero means the queued command ended it
    // before the queue ran dry.
    screen.onStarved = [&] { ++seen; };
    struct Ender : TView {
        explicit Ender(const TRect &r) : TView(r) {
            eventMask |= evCommand;
            // ofPostProcess lets Ender see the command even though it is never the current view.
            options |= ofPostProcess;
        }
        void handleEvent(TEvent &ev) override {
            if (ev.what == evCommand && ev.message.command == cmOK) {
                // The value given to endModal is what execView returns.
                endModal(cmOK);
                clearEvent(ev);
            }
        }
    };
    dialog->insert(new Ender(TRect(1, 1, 2, 2)));
    EXPECT_EQ(TProgram::deskTop->execView(dialog), cmOK);
    EXPECT_EQ(seen, 0);
    TView::destroy(dialog);
}

TEST_F(FrameworkTest, PaintingRespectsZOrderAndClipping) {
    auto *back = new TWindow(TRect(0, 0, 20, 8), "b", wnNoNumber);
    back->insert(new Probe(TRect(1, 1, 40, 7), "x"));  // wider than its window: clipped
    auto *front = new TWindow(TRect(10, 2, 30, 10), "f", wnNoNumber);
    front->insert(new Probe(TRect(1, 1, 19, 7), "y"));
    app->insertWindow(back);
    app->insertWindow(front);
    app->flushScreen();
    // The desktop starts on screen row 1, so the probe's row 1 inside the back window is screen
    // row 2.
    EXPECT_EQ(screen.cell(5, 2).ch, 'x');
    EXPECT_EQ(screen.cell(18, 2).ch, 'x');
    EXPECT_NE(screen.cell(20, 2).ch, 'x');  // the back window clips its view
    // Front window origin (10,2) plus probe offset (1,1) gives desktop (11,3), which is screen row
    // 4.
    EXPECT_EQ(screen.cell(11, 4).ch, 'y');  // the front window covers the back one
    EXPECT_EQ(screen.cell(11, 4).attr, 0x1F);
    EXPECT_EQ(static_cast<uchar>(screen.cell(35, 5).ch), 0xB0);  // desktop pattern
}

TEST_F(FrameworkTest, MenuBarHotKeysTurnIntoCommands) {
    TSubMenu &file = *new TSubMenu("~F~ile", kbAltF) + *new TMenuItem("~N~ew", 1234, kbCtrlN) + newLine() +
                     *new TMenuItem("~Q~uit", cmQuit, kbAltX);
    auto *bar = new TMenuBar(TRect(0, 0, 40, 1), file);
    app->insert(bar);
    TEvent e = keyEvent(kbCtrlN);
    // Sent straight to the bar: Ctrl+N matches the New item's own key, so the key is cleared and
    // the item's command is queued for the application.
    bar->handleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    TEvent queued;
    app->getEvent(queued);
    EXPECT_EQ(queued.what, evCommand);
    EXPECT_EQ(queued.message.command, 1234);
    EXPECT_EQ(bar->findItem('f'), bar->menu->items);  // Alt+F finds the File title
    EXPECT_EQ(bar->findItem('z'), nullptr);
    TView::destroy(bar);
}

TEST_F(FrameworkTest, TheWheelScrollsTheScrollerUnderTheMouse) {
    auto *window = new TWindow(TRect(0, 0, 30, 10), "w", wnNoNumber);
    TScrollBar *bar = window->standardScrollBar(sbVertical);
    auto *scroller = new TScroller(TRect(1, 1, 29, 9), nullptr, bar);
    window->insert(scroller);
    app->insertWindow(window);
    // Screen point (5,4) is desktop row 3, which falls inside the scroller's rows 1 to 8.
    scroller->setLimit(10, 100);
    TEvent e;
    e.what = evMouseWheel;
    e.mouse.where = {5, 4};
    e.mouse.wheel = mwDown;
    send(e);
    // One notch down moves three rows.
    EXPECT_EQ(scroller->delta.y, 3);
    e.mouse.wheel = mwUp;
    send(e);
    send(e);
    EXPECT_EQ(scroller->delta.y, 0);  // never above the top
}

TEST_F(FrameworkTest, TabFollowsTheInsertionOrderAndShiftTabGoesBack) {
    auto *window = new TWindow(TRect(0, 0, 30, 8), "w", wnNoNumber);
    auto *a = new Probe(TRect(1, 1, 5, 2), "a");
    auto *b = new Probe(TRect(1, 2, 5, 3), "b");
    auto *hidden = new Probe(TRect(1, 3, 5, 4), "h");
    auto *c = new Probe(TRect(1, 4, 5, 5), "c");
    window->insert(a);
    window->insert(b);
    window->insert(hidden);
    window->insert(c);
    // A hidden view is passed over by Tab.
    hidden->hide();
    app->insertWindow(window);
    a->select();
    std::string order;
    for (int i = 0; i < 4; ++i) {
        send(keyEvent(kbTab));
        order += static_cast<Probe *>(window->current)->name;
    }
    // From a, Tab visits b and c, wraps to a, then reaches b; h never appears.
    EXPECT_EQ(order, "bcab");
    order.clear();
    for (int i = 0; i < 4; ++i) {
        send(keyEvent(kbShiftTab));
        order += static_cast<Probe *>(window->current)->name;
    }
    // From b, Shift+Tab visits a, wraps to c, then visits b and a.
    EXPECT_EQ(order, "acba");
}

namespace {
// Has `left` pieces of work to do ahead; notes when input is read.
class Worker : public TView {
public:
    // Adding evBroadcast to the mask lets the idle-work broadcast reach it.
    Worker(const TRect &r, int pieces) : TView(r), left(pieces) { eventMask |= evBroadcast; }
    void handleEvent(TEvent &event) override {
        TView::handleEvent(event);
        // Each cmIdleWork broadcast does one piece while any remain, and the event is cleared only
        // then.
        if (event.what == evBroadcast && event.message.command == cmIdleWork && left > 0) {
            // On the first piece, notes the screen's flush count, which shows whether drawing came
            // before the work.
            if (done++ == 0 && flushes != nullptr)
                flushesAtFirstPiece = *flushes;
            --left;
            clearEvent(event);
        }
    }
    // left counts the pieces still to do; done counts the pieces finished so far.
    int left, done = 0;
    const int *flushes = nullptr;  // the screen's count of flushes
    // Stays -1 until the first piece runs.
    int flushesAtFirstPiece = -1;
};
}  // namespace

// Work ahead is done while no input waits, a piece at a time after the screen
// is shown, and gives way to input as soon as some waits.
TEST_F(FrameworkTest, WorkAheadRunsOnlyWhileNoInputWaits) {
    auto *worker = new Worker(TRect(0, 1, 5, 2), 1000);
    worker->flushes = &screen.flushes;
    app->insert(worker);
    int doneWhenAsked = -1;
    // Runs only once nothing is queued; it notes the work finished by then and supplies the key
    // that ends getEvent.
    screen.onStarved = [&] {
        doneWhenAsked = worker->done;
        screen.pushKey('a');
    };
    TEvent e;
    app->getEvent(e);
    EXPECT_EQ(e.keyDown.keyCode, 'a');
    EXPECT_EQ(doneWhenAsked, 1000);  // all of it before waiting for input
    EXPECT_EQ(worker->flushesAtFirstPiece, 1);  // after the screen was shown

    // Refilled with a key already waiting, so getEvent returns the key before any piece runs.
    worker->left = 1000;
    screen.pushKey('b');
    app->getEvent(e);
    EXPECT_EQ(e.keyDown.keyCode, 'b');
    EXPECT_EQ(worker->done, 1000);  // the key came first

    // With no work left, the loop goes straight to the starved hook.
    screen.onStarved = [&] { screen.pushKey('c'); };
    worker->left = 0;
    app->getEvent(e);  // nothing to do: straight to waiting
    EXPECT_EQ(e.keyDown.keyCode, 'c');
    EXPECT_EQ(worker->done, 1000);
}
