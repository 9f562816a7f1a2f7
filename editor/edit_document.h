// The text of one open file, shared by every editor view that shows it:
// its cells, the bookkeeping kept in step with them, the undo history and
// the views that show it. Plain data, free of the screen framework.
#pragma once

#include "syntax/resume_points.h"
#include "syntax/text_cell.h"
#include "editor/line_widths.h"
#include "editor/restart_points.h"
#include "editor/text_columns.h"
#include "editor/undo_entry.h"

#include <vector>

class EDITDATA;
struct SearchHighlight;

// The number of line feeds before an offset, kept for fast line numbers.
struct LineMark {
    int offset;
    int line;
};

// Owned jointly by the views that show it (see EDITDATA); the last to go
// frees the cells. Made value-initialised (EditDocument{}, make_shared), so
// every field starts at zero.
struct EditDocument {
    EditDocument() = default;
    ~EditDocument();
    EditDocument(const EditDocument &) = delete;
    EditDocument &operator=(const EditDocument &) = delete;

    std::vector<EDITDATA *> views;  // in the order they were opened
    TextCell *text;  // start of the reserved range; the cell at length is the terminator
    int background;  // plain-text background nibble: 15, or 8 while read-only
    int foreground;  // plain-text foreground nibble
    int length;
    long long reservedBytes;
    int tabWidth;
    int leftMargin;
    int preferredColumn;
    UndoEntry undoRing[undoRingSize];
    int undoNext, undoOldest, undoCursor;
    unsigned char undoSuspend;
    unsigned char language;
    unsigned char modified;
    unsigned char hideSelection;
    unsigned char insertMode;
    unsigned char selecting;
    unsigned char mouseDrag;
    unsigned char textChanged;
    unsigned char readOnly;

    // Bookkeeping kept in step with every change of the text (text_changes.h),
    // so line numbers never rescan the whole text and colouring can stop at
    // what has been shown.
    int lineFeeds;        // line feeds in the text
    int knownLineOffset;  // an offset whose line number is known ...
    int knownLine;        // ... and that line number
    std::vector<LineMark> lineMarks;  // ascending, about a megabyte apart, laid ahead or for a far line
    int colouredTo;       // cells before it have their final colours, the rest are plain
    LineWidths lineWidths;  // the longest line's width, kept in step (line_widths.h)
    ColumnMarks columnMarks;  // offsets whose screen column is known (text_columns.h)
    // A far part coloured on its own, for a jump far past colouredTo: its
    // colours are final in [farFrom, farTo) (empty when equal), and it starts
    // after a line end at which colouring starts afresh.
    int farFrom, farTo;
    // Line starts at which colouring starts afresh, laid ahead and by far
    // jumps, moved with the text by edits and checked again before use.
    RestartPoints restartPoints;
    // The search-text highlight the text is coloured with (kept by whoever
    // runs the searches), or null for none.
    const SearchHighlight *highlight;
    // Places inside long lines where colouring can start afresh, so an edit
    // there is coloured again from near it.
    ResumePoints resumePoints;

    unsigned char plainColour() const { return static_cast<unsigned char>(background * 16 + foreground); }
};

// The editor's own limit: a text holds at most 2^31 - 1 characters, and its
// cells one more for the terminator.
constexpr long long maxTextLength = 2147483647LL;

// Memory behind a document's cells: a reserved range of which a prefix is
// committed. n counts cells; the arithmetic is done in 64 bits. A reservation
// is never larger than the longest text needs; committing more cells than
// that fails. A failure leaves the text as it was and is the caller's to
// report (memoryGranted in edit_view.h tells the user).
enum class TextMemory { ok, outOfMemory, notCommitted };
TextMemory reserveText(EditDocument *doc, long long n);
TextMemory commitText(EditDocument *doc, long long n);
void releaseText(EditDocument *doc);
int pageSize();
