// Colouring a view's document for its language. Colours are made final only
// as far as something looks at them: drawing, and anything else that reads
// colours, first calls ensureColoured for the cells it needs. The colours
// are exactly those of colouring the whole text at once.
#pragma once

class EDITDATA;

// Starts the colouring again from the top (the cells already coloured are
// painted plain first) and redraws; with recount the lines are counted
// first, which also resets the vertical scroll limit.
void colorizeAll(EDITDATA *view, bool recount);

// Makes the colours of every cell before offset final.
void ensureColoured(EDITDATA *view, int offset);

// Colours again after an edit in [start, end), as colorizeRange does, where
// the colours are already final; text past them is coloured when needed, and
// so is a large edit's whole range.
void recolourAfterEdit(EDITDATA *view, int start, int end);

// Recolours the lines around the anchor after a typed character.
void colorizeAroundCaret(EDITDATA *view);
