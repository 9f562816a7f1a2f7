// Reading lines of a document's cells: where a line starts, its leading
// white space, and the escapes of literals; and writing with insertion on.
// Shared by the formatting and the block commands.
#pragma once

#include "editor/edit_document.h"
#include "editor/text_changes.h"
#include "syntax/colorize.h"

// Indentation and markers are written with insertion on, so they never
// overwrite text; the mode the user had comes back on every way out.
class InsertingScope {
public:
    explicit InsertingScope(EditDocument *d) : doc(d), saved(d->insertMode) { doc->insertMode = 1; }
    ~InsertingScope() { doc->insertMode = saved; }
    InsertingScope(const InsertingScope &) = delete;
    InsertingScope &operator=(const InsertingScope &) = delete;

private:
    EditDocument *doc;
    unsigned char saved;
};

// The first character from p on that is not a space or tab. The line commands
// take only these for indentation, so a page break's form feed is never split
// from its line feed.
inline int pastIndentChars(const EditDocument *doc, int p) {
    while (p < doc->length && isSpaceOrTab(doc->text[p].ch))
        ++p;
    return p;
}

// The first character from p on that is not blank (a line end stops it).
inline int pastBlanks(const EditDocument *doc, int p) {
    while (p < doc->length && isBlankInLine(doc->text[p].ch))
        ++p;
    return p;
}

// A quote at p is escaped when a lone backslash stands before it.
inline bool escapedAt(const EditDocument *doc, int p) {
    return p > 0 && doc->text[p - 1].ch == '\\' && (p < 2 || doc->text[p - 2].ch != '\\');
}

// The cell was painted as a comment (its colours must be final).
inline bool commentCell(const TextCell &cell) { return (cell.colour & 15) == colourTable[clrComment]; }
