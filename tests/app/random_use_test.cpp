// Random use of the whole application: keys, menus, clicks and drags, with
// the windows' bookkeeping checked after every event. Seeded and repeatable;
// the sanitizer build runs it too.
#include <unistd.h>

#include <filesystem>
#include <random>

#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "tv/menu.h"
#include "tests/scratch_dir.h"

namespace {
const ushort randomKeys[] = {
    kbAltF,
    kbAltE,
    kbAltS,
    kbAltW,
    kbAltH,
    kbF10,
    kbEsc,
    kbEsc,
    kbEnter,
    kbEnter,
    kbCtrlN,
    kbAltF3,
    kbAltF3,
    kbF6,
    kbShiftF6,
    kbF5,
    kbCtrlF5,
    kbUp,
    kbDown,
    kbLeft,
    kbRight,
    kbTab,
    kbShiftTab,
    kbAltX,
    'n',
    'y',
    'a',
    'x',
    kbCtrlS,
    kbCtrlG,
    kbCtrlF,
    kbCtrlH,
    kbF3,
    kbCtrlZ,
    kbHome,
    kbEnd,
    kbPgDn,
    kbBack,
    kbDel,
    kbCtrlC,
    kbCtrlV,
    kbCtrlX,
    kbIns,
    '1',
    kbAltO,
    // Typing and editing keys.
    'b',
    ' ',
    '{',
    ';',
    kbCtrlY,
    kbCtrlL,
    kbCtrlT,
    kbCtrlP,
    kbCtrlLeft,
    kbCtrlRight,
    kbCtrlHome,
    kbCtrlEnd,
    kbPgUp,
    kbShiftIns,
    kbShiftDel,
    kbCtrlIns,
};

class RandomUse : public AppTest {
protected:
    void pushRandomEvent() {
        int w = screen.cols(), h = screen.rows();
        auto x = [&] { return static_cast<int>(rng() % w); };
        auto y = [&] { return static_cast<int>(rng() % h); };
        switch (rng() % 10) {
        case 0: {  // a click, sometimes a double click
            int cx = x(), cy = y();
            screen.pushClick(cx, cy);
            if (rng() % 4 == 0)
                screen.pushMouse(evMouseDown, cx, cy, mbLeftButton, meDoubleClick);
            screen.pushMouse(evMouseUp, cx, cy);
            break;
        }
        case 1: {  // a drag, often from a window's top row (its frame)
            int cx = x(), cy = rng() % 2 == 0 && windowChain != nullptr ? windowChain->origin.y + 2 : y();
            screen.pushMouse(evMouseDown, cx, cy);
            for (int i = static_cast<int>(rng() % 4); i >= 0; --i)
                screen.pushMouse(evMouseMove, x(), y(), mbLeftButton, meMouseMoved);
            screen.pushMouse(evMouseUp, x(), y());
            break;
        }
        case 2:  // the menu bar and the boxes under it
            screen.pushClick(x() % 40, static_cast<int>(rng() % 8));
            break;
        case 3:
            if (windowChain != nullptr && rng() % 3 == 0)
                windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);
            screen.pushKey(rng() % 2 == 0 && windowCount() < 12 ? kbCtrlN : kbAltF3);
            screen.pushKey('n');  // the save question, if it comes, lets the window go
            break;
        default: screen.pushKey(randomKeys[rng() % std::size(randomKeys)]); break;
        }
    }

    // The Window menu lists the window list, as far as it shows entries.
    ::testing::AssertionResult windowMenuAgrees() const {
        std::vector<std::string> shown = windowMenuTexts();
        for (int i = 0; i < windowList.count() && i < 10; ++i)
            if (i >= static_cast<int>(shown.size()) || shown[static_cast<size_t>(i)] != windowList.get(i)->title)
                return ::testing::AssertionFailure() << "Window menu entry " << i << " differs";
        return ::testing::AssertionSuccess();
    }

    std::mt19937 rng;
    // Whatever the random keys save or open stays in a directory of its own.
    ScratchDir dir;
    InDirectory here{dir.root()};
};
}  // namespace

TEST_F(RandomUse, WindowsStayConsistentWhateverTheUserDoes) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        rng.seed(seed);
        start();
        // Nested loops (menus, message boxes) that run dry get the next random event.
        int budget = 0;
        screen.onStarved = [&] {
            if (budget-- > 0)
                pushRandomEvent();
        };
        for (int step = 0; step < 2000; ++step) {
            budget = 20;
            // Each step may answer nested loops with Esc afresh: edited documents
            // ask their save question often, and the quit that follows too many
            // unanswered questions is for a loop that never ends.
            screen.starvedCount = 0;
            pushRandomEvent();
            pump();
            ASSERT_TRUE(windowsAgree()) << "step " << step;
            ASSERT_TRUE(windowMenuAgrees()) << "step " << step;
            app->endState = 0;  // a quit that went through: carry on with no windows
        }
        screen.onStarved = nullptr;
        app.reset();
    }
}
