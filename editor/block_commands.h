// Commands on the selected lines or the word at the caret, and the marking of
// matching brackets.
#pragma once

class EDITDATA;

// One tab stop more (indent) or less at the start of each selected line.
void indentBlock(EDITDATA *view, bool indent);

// Forgets the highlighted bracket pair, redrawing when there was one.
void clearBracketMatch(EDITDATA *view);

// Highlights the partner of the bracket before the caret ("MATCH_PARENTHESIS").
void matchBracket(EDITDATA *view);

// Selects the word at the anchor (double click).
void selectWord(EDITDATA *view);

// Scrolls so that the caret's line is in the middle row (Ctrl+T).
void centerCaretLine(EDITDATA *view);
