// One editor view on a headless screen, loaded straight from a file and
// drawn: what the benchmarks time the editor with.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/edit_document.h"
#include "editor/messages.h"
#include "editor/text_loading.h"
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
        LoadResult loaded;
        view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&loaded), reinterpret_cast<LPARAM>(path.c_str()));
        view->handleMessage(EM_SETLANGUAGE, 0, language);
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
