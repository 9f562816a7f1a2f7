// A search's progress as the user sees it: once a search has run for a
// moment, a small box says so, and Esc stops the search. Whatever else the
// user types meanwhile is handed back to the program afterwards.
#pragma once

#include <chrono>
#include <vector>

#include "search/search_progress.h"
#include "tv/events.h"

class TView;

class SearchProgressBox : public SearchProgress {
public:
    SearchProgressBox();
    ~SearchProgressBox() override;
    SearchProgressBox(const SearchProgressBox &) = delete;
    SearchProgressBox &operator=(const SearchProgressBox &) = delete;

    // How long a search runs unseen.
    static constexpr std::chrono::milliseconds moment{300};

protected:
    bool goOn() override;

private:
    using Clock = std::chrono::steady_clock;

    void show();
    bool escapePressed();

    Clock::time_point started_, lastLook_;
    TView *box_ = nullptr;
    std::vector<TEvent> kept_;
};
