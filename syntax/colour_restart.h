// Finding where colouring can start afresh far into a text without colouring
// everything before it: only what runs over line ends (block comments,
// literals and line comments carried on by a backslash) is followed, which is
// many times faster than colouring. Colouring from the line start found gives
// exactly the colours that colouring the whole text gives there.
#pragma once

#include "syntax/text_cell.h"

struct SearchHighlight;

// The start of a line in (from, target] from which colouring can start
// afresh, near target: from must be 0 or such a line start itself. Answers
// from when none is found. length is the text's length (its terminator's
// index); target is held within it.
// highlight is the one the text is coloured with, or null for none.
int colourRestartAfter(const TextCell *text, int length, int from, int target, int language,
                       const SearchHighlight *highlight = nullptr);
