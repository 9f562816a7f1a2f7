// EM_REPLACERANGE: a span of the text replaced in one change.
#pragma once

#include "tv/message_target.h"

class EDITDATA;

// span: two ints {from, to}; with: a ReplacementText (search/search_messages.h).
// Removes the span and puts the text in its place as one change: sibling
// views shift, the colours are made again once, the owner is told as for
// EM_REPLACESEL, and the caret ends after the new text. Answers 1 when the
// text changed, 0 when it was left as it was (bad record, or no room).
// A ReplacementText without text asks only for room: the memory for the
// result is made ready and nothing changes; 1 when there is room, 0 after
// the "Out Of Memory" box.
LRESULT replaceRange(EDITDATA *view, WPARAM span, LPARAM with);
