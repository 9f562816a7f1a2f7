// The program-wide objects every document window reaches: the application,
// the status line and the tab bar.
#pragma once

#include "tv/message_target.h"

struct ShellLinks {
    TMessageTarget *application = nullptr;
    TMessageTarget *statusLine = nullptr;
    TMessageTarget *tabBar = nullptr;
};

extern ShellLinks shell;
