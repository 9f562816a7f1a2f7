// Text changes that are not a keystroke of their own.
#pragma once

#include <string>

class EDITDATA;
struct HeldTexts;

// Replaces [from, to) by length bytes of text as one undo step (a group of
// the removal and the insertion); the caret ends after the new text, and
// at the span's start when the step is undone. held: buffers of the two
// texts that the step may keep instead of copies (see HeldTexts).
void replaceSpan(EDITDATA *view, int from, int to, const char *text, int length, HeldTexts *held = nullptr);
