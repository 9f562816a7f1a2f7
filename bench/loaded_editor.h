// One editor view on a headless screen, loaded straight from a file and
// drawn: what the benchmarks time the editor with.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/edit_view.h"
#include "editor/text_loading.h"
#include "tv/message_numbers.h"
#include "tv/platform/headless_driver.h"
#include "tv/program.h"

struct LoadedEditor {
    HeadlessDriver screen{80, 25};
    std::unique_ptr<TApplication> app;
    EDITDATA *view;

    LoadedEditor(const std::string &path, int language) {
        TScreen::driver = &screen;
        app = std::make_unique<TApplication>();
        view = new EDITDATA(TRect(0, 1, 80, 24), nullptr, nullptr, nullptr);
        app->insert(view);
        LoadResult loaded{};
        view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&loaded), reinterpret_cast<LPARAM>(path.c_str()));
        view->handleMessage(EM_SETLANGUAGE, 0, language);
        app->flushScreen();
    }
    void placeAt(int offset) {
        view->handleMessage(EM_SETSEL, static_cast<WPARAM>(offset), offset);
        app->flushScreen();
    }
    // What the window asks of its view for the status line.
    void statusUpdate() {
        int pair[2];
        view->handleMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(pair));
        volatile LRESULT sum = view->handleMessage(EM_GETLINECOUNT, 0, 0) +
                               view->handleMessage(EM_EXLINEFROMCHAR, 0, pair[0]) +
                               view->handleMessage(EM_GETANCHORCOLUMN, 0, 0);
        (void)sum;
    }
    // A key as the user presses it: the key, the status line's questions, the screen.
    void key(ushort code) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        view->handleEvent(e);
        statusUpdate();
        app->flushScreen();
    }
    ~LoadedEditor() {
        app.reset();
        TScreen::driver = nullptr;
    }
    LoadedEditor(const LoadedEditor &) = delete;
    LoadedEditor &operator=(const LoadedEditor &) = delete;
};

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
