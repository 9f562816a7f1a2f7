// The one messaging entry point shared by the program's own views and the
// application: a message number with a word and a pointer-sized parameter,
// answering a pointer-sized result. Receivers ignore what they do not know.
#pragma once

#include <cstdint>

#include "tv/message_numbers.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

class TMessageTarget {
public:
    virtual ~TMessageTarget() = default;
    virtual LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) = 0;
};
