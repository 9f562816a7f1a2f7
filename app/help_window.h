// The help window: every key of the editor, the mouse, and the regular
// expressions the search understands.
#pragma once

#include <string>
#include <vector>

class Pennix;

// The lines the help window shows, in order.
const std::vector<std::string> &helpLines();

// Shows the help window modally over the desktop, as large as fits; the
// arrows, PgUp/PgDn, Home/End and the wheel scroll it, Esc closes it.
void helpWindow(Pennix &app);
