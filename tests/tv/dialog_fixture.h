// A bare application on the headless driver for dialog and control tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tv/dialog.h"
#include "tv/platform/headless_driver.h"
#include "tv/program.h"

class DialogTest : public ::testing::Test {
protected:
    HeadlessDriver screen{80, 25};
    std::unique_ptr<TApplication> app;

    void SetUp() override {
        TScreen::driver = &screen;
        app = std::make_unique<TApplication>();
    }
    void TearDown() override {
        app.reset();
        TScreen::driver = nullptr;
    }

    // Runs the dialog with the events queued so far; a starved loop gets Esc.
    ushort run(TDialog *dialog, void *data = nullptr) { return app->executeDialog(dialog, data); }

    // Delivers an event to a dialog that is not running, the way its loop would.
    void send(TView *target, TEvent e) {
        target->handleEvent(e);
        while (app->hasPendingEvents()) {
            TEvent queued;
            app->getEvent(queued);
            target->handleEvent(queued);
        }
    }
    void key(TView *target, ushort code, ushort shift = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.controlKeyState = shift;
        send(target, e);
    }
    void type(TView *target, const std::string &text) {
        for (char c : text)
            key(target, static_cast<uchar>(c));
    }
    // Queues a click at a point local to view (which must be in a group already).
    void queueClick(TView *view, TPoint local, ushort flags = 0) {
        TPoint g = view->makeGlobal(local);
        screen.pushMouse(evMouseDown, g.x, g.y, mbLeftButton, flags);
        screen.pushMouse(evMouseUp, g.x, g.y, 0, flags);
    }
};
