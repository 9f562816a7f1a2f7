// Runs the real application on the headless driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pennix.h"
#include "tv/menu.h"
#include "tv/platform/headless_driver.h"
#include "windows/dwinfo.h"
#include "windows/shell_links.h"
#include "windows/window_registry.h"

// The Window menu's window entries (after its commands and a separator).
inline std::vector<std::string> windowMenuTexts() {
    std::vector<std::string> texts;
    TMenuItem *p = Pennix::windowMenu->items;
    while (p != nullptr && !p->isSeparator())
        p = p->next;
    for (p = p != nullptr ? p->next : nullptr; p != nullptr; p = p->next)
        texts.push_back(p->name);
    return texts;
}

class AppTest : public ::testing::Test {
protected:
    HeadlessDriver screen{80, 25};
    std::unique_ptr<Pennix> app;

    void start(std::vector<std::string> args = {}) {
        TScreen::driver = &screen;
        args.insert(args.begin(), "pennix");
        std::vector<char *> argv;
        for (auto &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        app = std::make_unique<Pennix>(static_cast<int>(args.size()), argv.data());
        pump();
    }

    void TearDown() override {
        app.reset();
        TScreen::driver = nullptr;
    }

    // Handles every queued event, then paints.
    void pump() {
        while (screen.hasEvents() || app->hasPendingEvents()) {
            TEvent e;
            app->getEvent(e);
            app->handleEvent(e);
        }
        app->flushScreen();
    }

    void key(ushort keyCode, ushort shift = 0) {
        screen.pushKey(keyCode, shift);
        pump();
    }

    // One turn of the wheel at a screen cell.
    void wheel(TPoint at, ushort direction) {
        TEvent e;
        e.what = evMouseWheel;
        e.mouse.where = at;
        e.mouse.wheel = direction;
        screen.pushEvent(e);
        pump();
    }

    // The screen as it looks while a nested loop (a menu, a message box)
    // waits for input that the script does not give.
    std::string screenWhileWaiting(ushort keyCode) {
        std::string shot;
        screen.onStarved = [&] {
            if (shot.empty())
                shot = screen.screenText();
        };
        key(keyCode);
        screen.onStarved = nullptr;
        return shot;
    }

    int windowCount() const {
        int n = 0;
        for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow)
            ++n;
        return n;
    }

    std::string row(int y) const { return screen.rowText(y); }

    // The desktop's document windows, the window chain, the window list and
    // currentWindow agree: no half-closed window, no dangling current one.
    ::testing::AssertionResult windowsAgree() const {
        int onDesk = 0;
        for (TView *v : TProgram::deskTop->subViews()) {
            auto *w = dynamic_cast<DWINFO *>(v);
            if (w == nullptr)
                continue;
            ++onDesk;
            if (!w->isRegistered())
                return ::testing::AssertionFailure() << "unregistered window on the desktop: " << w->name;
        }
        if (onDesk != windowCount())
            return ::testing::AssertionFailure()
                   << onDesk << " windows on the desktop, " << windowCount() << " in the chain";
        if (windowList.count() > windowCount())
            return ::testing::AssertionFailure() << "window list longer than the chain";
        bool found = app->currentWindow == nullptr;
        for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow)
            found = found || w == app->currentWindow;
        if (!found)
            return ::testing::AssertionFailure() << "currentWindow is not a registered window";
        return ::testing::AssertionSuccess();
    }
};
