// Reading a file straight into a document's cells, without a second copy of
// the text: the byte rules of loading are applied on the way in.
#pragma once

class EDITDATA;

// Replaces the view's text by the file at path, as WM_SETTEXT without kept
// positions would: the bytes up to the size the file has when opened (none
// where it cannot seek, as a FIFO), carriage returns dropped (crDropped tells
// whether there were any), the text ending at the first NUL byte. Answers 1
// when the file was read, 0 when it could not be opened or is a directory
// (the view keeps its text) or its text cannot be held (the view is left empty).
int loadTextFile(EDITDATA *view, const char *path, bool &crDropped);
