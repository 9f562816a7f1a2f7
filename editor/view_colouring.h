// Colouring a view's document for its language.
#pragma once

class EDITDATA;

// Colours the whole text and redraws; with recount the lines are counted
// first, which also resets the vertical scroll limit.
void colorizeAll(EDITDATA *view, bool recount);

// Recolours the lines around the anchor after a typed character.
void colorizeAroundCaret(EDITDATA *view);
