// Reading a file straight into a document's cells, without a second copy of
// the text: the byte rules of loading are applied on the way in.
#pragma once

class EDITDATA;

// Replaces the view's text by the file at path, as WM_SETTEXT without kept
// positions would: carriage returns are dropped (crDropped tells whether
// there were any) and the text ends at the first NUL byte. Answers 1 when the
// file was read, 0 when it could not be opened or its text not be held; the
// view then keeps the text it had, or, when memory ran out, an empty one.
int loadTextFile(EDITDATA *view, const char *path, bool &crDropped);
