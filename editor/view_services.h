// What the editor view asks of the settings and of the colouring.
#pragma once

class EDITDATA;

// The tab width new documents start with.
int settingTabWidth();

// Colours the whole text for the document's language and redraws; with
// recount the line count (and so the vertical scroll limit) is taken first.
void colorizeAll(EDITDATA *view, bool recount);
