// The program-wide objects every document window reaches: the application,
// the status line and the tab bar, and the chain of registered windows.
#pragma once

#include "settings/mru.h"
#include "tv/message_target.h"

class DWINFO;

struct ShellLinks {
    TMessageTarget *application = nullptr;
    TMessageTarget *statusLine = nullptr;
    TMessageTarget *tabBar = nullptr;
};

extern ShellLinks shell;

// Head of the registered document windows, newest first.
extern DWINFO *windowChain;

// The registered windows' names and paths in creation order, behind the Window menu.
extern MRU windowList;
