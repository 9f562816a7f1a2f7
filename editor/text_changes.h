// The ways the characters of a document change, and what is kept in step
// with them: the line-feed count, a known line position for fast line
// numbers, how far the colours are final, and the column marks. Every change of the text goes
// through these (or replaces the whole text and calls textReplaced), so that
// line numbers are exact without counting the text again.
#pragma once

#include "editor/line_widths.h"  // widestLine, kept in step by these

struct EditDocument;
enum class TextMemory;

// Inserts n bytes at pos in the document's plain colour, moving the tail and
// the terminator up. Answers the failure (leaving the text as it was) when
// the cells cannot be committed.
TextMemory insertCells(EditDocument *doc, int pos, const char *bytes, int n);

// Removes n cells from pos, moving the tail and the terminator down. feeds:
// the line feeds among them, when the caller has them from the line
// bookkeeping (-1: counted here).
void removeCells(EditDocument *doc, int pos, int n, int feeds = -1);

// Puts ch in place of the character at pos (as overwrite typing does); the
// cell keeps its colour.
void replaceCell(EditDocument *doc, int pos, unsigned char ch);

// One change of the text as the views that show it follow it: delta cells
// went in (> 0) or out (< 0) at position, holding feeds line feeds (counted
// the same way). line is the line index of position: its line feeds before
// it, plus one when it stands inside a line.
struct TextChange {
    int position;
    int delta;
    int line;
    int feeds;
};

// The line index of p as TextChange counts it.
int lineIndex(EditDocument *doc, int p);

// Where a view whose first visible line starts at top has it after delta
// cells went in or out at p: still a line start, moved with the text.
int topAfterChange(const EditDocument *doc, int top, int p, int delta);

// One short piece of laying the marks that make line numbers far from the
// caret fast, ahead of need (done while no input waits): answers whether
// more remains.
bool layLineMarksAhead(EditDocument *doc);

// Start of the line that holds p.
int lineStartOf(const EditDocument *doc, int p);

// The line end (or the end of the text) of the line that holds p.
int lineEndOf(const EditDocument *doc, int p);

// Number of line feeds before offset (held within the text).
int lineOfOffset(EditDocument *doc, int offset);

// Offset of the first character of line n, or the length when the text has
// fewer lines.
int offsetOfLine(EditDocument *doc, int line);

// After the whole text was replaced by plain cells holding lineFeeds line feeds.
void textReplaced(EditDocument *doc, int lineFeeds);
