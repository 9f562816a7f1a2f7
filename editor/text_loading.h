// Reading a file straight into a document's cells, without a second copy of
// the text: the byte rules of loading are applied on the way in.
#pragma once

#include <vector>

#include "editor/edit_document.h"

// What loading a file found.
struct LoadResult {
    enum Status { loaded, cannotOpen, directory, tooLarge, noMemory, readError };
    Status status = cannotOpen;
    int error = 0;          // the system's reason with cannotOpen and readError
    long long size = 0;     // the file's size when it was opened
    bool crLf = false;      // a CR LF file: the CR before each line feed was taken out
    bool holdsNul = false;  // the file holds a NUL byte: the text ends before the first
    bool replaced = false;  // the document's text was replaced (loaded, or emptied on a failure)
    std::vector<TextMemory> memoryRefused;  // in the order met, for the view to tell the user
};

// Replaces the document's text by the file at path, as WM_SETTEXT without kept
// positions would: the bytes up to the size the file has when opened (none
// where it cannot seek, as a FIFO), the text ending at the first NUL byte.
// A file is CR LF when it has a line feed and every line feed has a CR just
// before it: then exactly those CRs are taken out; every other CR stays a
// character of the text. A file that cannot be opened, a directory and a file
// larger than the editor's limit (maxTextLength) leave the text as it was; a
// text that cannot be held or read whole leaves the document empty. Colours
// are forgotten with the old text; the views' positions and colouring are
// their own (see EDITDATA::loadFile).
LoadResult loadTextFile(EditDocument *doc, const char *path);
