// The registered document windows: the chain the program walks and the list
// behind the Window menu. A window joins and leaves both here and nowhere
// else, and the views that show them are told at once: the tab bar gets its
// tab added or removed (TBM_ADDTAB, TBM_REMOVETAB) and the application
// rebuilds its menus (AM_LISTSCHANGED) and forgets a window that is gone
// (AM_WINDOWGONE).
#pragma once

#include <string>

#include "settings/mru.h"

class DWINFO;
struct EditDocument;

// Head of the registered document windows, newest first, linked through
// their nextWindow and prevWindow.
extern DWINFO *windowChain;

// The registered windows' names and paths in creation order, behind the
// Window menu. Views of one file share their entry.
extern MRU windowList;

// Puts a window that is not registered at the head of the chain and at the
// end of the list, and tells the tab bar and the application.
void registerWindow(DWINFO *window);
// Takes a registered window out of the chain and, unless another view of
// its file still holds it, its entry out of the list; tells the tab bar and
// the application. A window that is not registered is left alone.
void unregisterWindow(DWINFO *window);
bool isRegistered(const DWINFO *window);
// Whether the window's view shows doc (a window without a view shows none).
bool showsDocument(const DWINFO *window, const EditDocument *doc);
// The window's list entry, known under oldKey, follows its new name.
void renameRegistered(DWINFO *window, const std::string &oldKey);
