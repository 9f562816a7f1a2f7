// The two menus that show a list: the Reopen submenu (recently used files)
// and the Window menu (open windows). Both are rebuilt whole from their list
// whenever it changes; the lists themselves know nothing of menus.
#pragma once

class MRU;
class TMenu;

// Window entries shown in the Window menu before "~M~ore Windows...".
constexpr int windowMenuEntries = 10;

// One entry per recent file (command cmReopenBase + index); an empty list
// shows one disabled "(empty)" item.
void buildReopenMenu(TMenu &menu, const MRU &files);

// "~C~lose all", "~N~ew view" (a further view of the current document), and
// when windows are open a separator, the first ten windows (command
// cmWindowBase + index) and "~M~ore Windows..." while there are more.
void buildWindowMenu(TMenu &menu, const MRU &windows);
