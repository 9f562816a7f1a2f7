// The two ways the cells of a document change length, and what is kept in
// step with them: the line-feed count, a known line position for fast line
// numbers, and how far the colours are final.
#pragma once

class EDITDATA;
struct EditDocument;

// Inserts n bytes at pos in the document's plain colour, moving the tail and
// the terminator up. Answers 0 (leaving the text as it was) when the cells
// cannot be committed.
int insertCells(EDITDATA *view, int pos, const char *bytes, int n);

// Removes n cells from pos, moving the tail and the terminator down.
void removeCells(EDITDATA *view, int pos, int n);

// Number of line feeds before offset (held within the text).
int lineOfOffset(EditDocument *doc, int offset);

// Offset of the first character of line n, or the length when the text has
// fewer lines.
int offsetOfLine(EditDocument *doc, int line);

// After the whole text was replaced by plain cells holding lineFeeds line feeds.
void textReplaced(EditDocument *doc, int lineFeeds);
