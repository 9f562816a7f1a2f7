#include "search/search_progress_box.h"

#include "search/search_steps.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace {
// Input is looked at no more often than this: asking the terminal costs a system call.
constexpr std::chrono::milliseconds lookEvery{20};
}  // namespace

SearchProgressBox::SearchProgressBox() : started_(Clock::now()), lastLook_(started_) {}

SearchProgressBox::~SearchProgressBox() {
    if (box_ != nullptr)
        TView::destroy(box_);
    if (TProgram::application != nullptr)
        for (TEvent &event : kept_)
            TProgram::application->putEvent(event);
}

bool SearchProgressBox::goOn() {
    const auto now = Clock::now();
    if (now - started_ < moment)
        return true;
    if (box_ == nullptr)
        show();
    if (now - lastLook_ < lookEvery)
        return true;
    lastLook_ = now;
    return !escapePressed();
}

void SearchProgressBox::show() {
    TGroup *owner = TProgram::deskTop != nullptr ? static_cast<TGroup *>(TProgram::deskTop) : TProgram::application;
    if (owner == nullptr)
        return;
    // Shown in front without taking the focus from the window searched.
    auto *box = new TDialog(centredOnDesktop(40, 5), "Search");
    box->insert(new TStaticText(TRect(3, 2, 37, 3), "Searching... Press Esc to stop."));
    owner->insert(box);
    box_ = box;
    // A window whose text changed tells of it when painted, and would start
    // its search afresh under the one running: the search is still on.
    const bool searching = searchInProgress;
    searchInProgress = true;
    TProgram::application->flushScreen();
    searchInProgress = searching;
}

bool SearchProgressBox::escapePressed() {
    PlatformDriver *driver = TScreen::driver;
    if (driver == nullptr)
        return false;
    TEvent event;
    while (driver->getEvent(event, 0)) {
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc)
            return true;
        // The mouse moving is of no use later; keys, clicks and commands are kept.
        if (event.what != evNothing && !(event.what & (evMouseMove | evMouseAuto)))
            kept_.push_back(event);
    }
    return false;
}
