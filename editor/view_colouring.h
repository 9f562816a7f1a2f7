// Colouring a view's document for its language. Colours are made final only
// as far as something looks at them: drawing, and anything else that reads
// colours, first calls ensureColoured for the cells it needs. The colours
// are exactly those of colouring the whole text at once.
#pragma once

struct EditDocument;

// Starts the colouring again from the top: the cells already coloured are
// painted plain. The views showing the text redraw themselves.
void colorizeAll(EditDocument *doc);

// Makes the colours of every cell before offset final.
void ensureColoured(EditDocument *doc, int offset);

// Makes the colours of the cells in [from, to) final, as drawing needs: far
// past the final colours, they are coloured as a far part of their own, from
// a line end found by following only what runs over line ends; those found
// are kept for later jumps.
void ensureColouredBetween(EditDocument *doc, int from, int to);

// One short piece of laying restart points ahead of need, for far jumps to
// come (done while no input waits): answers whether more remains.
bool layRestartPointsAhead(EditDocument *doc);

// Paints the far part plain and forgets it.
void dropFarPart(EditDocument *doc);

// Forgets every final colour (they are plain or to be painted so) and every
// restart point kept.
void forgetColours(EditDocument *doc);

// Colours again after an edit in [start, end), as colorizeRange does, where
// the colours are already final (in the prefix or the far part); text past them is coloured when needed, and
// so is a large edit's whole range.
void recolourAfterEdit(EditDocument *doc, int start, int end);

// Recolours the lines around the anchor (the caret's selection end) after a
// typed character.
void colorizeAroundCaret(EditDocument *doc, int anchor);
