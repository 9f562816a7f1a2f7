// Runs the real application on the headless driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pennix.h"
#include "tv/platform/headless_driver.h"
#include "windows/dwinfo.h"
#include "windows/shell_links.h"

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
};
