// The one messaging entry point shared by the program's own views and the
// application: a message number with a word and a pointer-sized parameter,
// answering a pointer-sized result. Receivers ignore what they do not know.
#pragma once

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

class TMessageTarget {
public:
    virtual ~TMessageTarget() = default;
    virtual LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) = 0;
};

// Message numbers every layer uses: window life, text, commands and
// notifications, and the status line's parts. Numbers equal to the classic
// window messages keep their names.
enum SharedMessage : unsigned {
    WM_CREATE = 1,
    WM_DESTROY = 2,
    WM_SIZE = 5,
    WM_SETTEXT = 12,
    WM_GETTEXT = 13,
    WM_GETTEXTLENGTH = 14,
    WM_CLOSE = 16,
    WM_ERASEBKGND = 20,
    WM_NOTIFY = 78,
    WM_COMMAND = 273,
    SB_SETTEXT = 1025,
    SB_SETPARTS = 1028,
};
