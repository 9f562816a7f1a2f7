// Commands on the selected lines or the word at the caret, and the marking of
// matching brackets.
#pragma once

class EDITDATA;

// One tab stop more (indent) or less at the start of each selected line.
void indentBlock(EDITDATA *view, bool indent);

// Puts (comment) or takes away the language's line-comment marker on each
// selected line, or on the caret's line.
void commentBlock(EDITDATA *view, bool comment);

// Forgets the highlighted bracket pair, redrawing when there was one.
void clearBracketMatch(EDITDATA *view);

// The walk for a partner gives up after this many cells, so a bracket
// without one costs little after each key in a very long text.
constexpr int bracketWalkLimit = 4 << 20;

// Highlights the partner of the bracket before the caret ("MATCH_PARENTHESIS").
void matchBracket(EDITDATA *view);

// Selects the word at the anchor (double click).
void selectWord(EDITDATA *view);

// Scrolls so that the caret's line is in the middle row (Ctrl+T).
void centerCaretLine(EDITDATA *view);
