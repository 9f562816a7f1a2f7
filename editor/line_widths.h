// The width of a document's longest line (the horizontal scroll range),
// kept in step with every change of the text by measuring only the lines the
// change makes.
//
// Every line at least `threshold` columns wide is listed with its width, so
// a change need not measure what it removes: the listed lines it touches are
// dropped, and the lines it leaves are measured and listed when they are wide
// enough. The widest is the widest listed line. A count of every line is made
// only when nothing is listed any more (or the tab width changed), and keeps
// the widest thousand or so lines. Lines are read sixteen characters at a
// time, and a line too short to reach the listed width (its characters with
// every tab a whole stop) is passed over without measuring it.
#pragma once

#include <vector>

struct EditDocument;

struct WideLine {
    int start;  // the line's first offset
    int end;    // its line feed, or the end of the text
    int width;  // display columns
};

// The listed lines a removal dropped (those that held its offsets), kept with
// the undo entry that can put the removed text back: putting back the very
// same text at the same place lists them again without measuring it. They
// hold while the tab width is the one they were measured with; a threshold
// changed since is met by keeping the higher of the two.
struct DroppedLines {
    std::vector<WideLine> lines;
    int from = 0, to = -1;  // the removed offsets; to < from: nothing kept
    int lengthBefore = 0;   // the text's length before the removal
    int threshold = 0;
    int tab = 0;
};

struct LineWidths {
    bool counted = false;        // false: every line is counted again when the widest is asked for
    int threshold = 0;           // every line at least this wide is in `wide`
    std::vector<WideLine> wide;  // ascending
    // Lines exactly threshold - 1 wide that are not listed, when a count found
    // more lines of the widest width than are listed (their places are not
    // kept, so a change measures the lines it removes); -1 when not kept.
    int tied = -1;

    // Between linesChanging and linesChanged: where the dropped lines stood,
    // the text's length before the change, and the start of the line that
    // held the change's first offset when it was listed (-1 when not).
    int cut = 0;
    int lengthBefore = 0;
    int heldStart = -1;

    DroppedLines dropped;    // by the last removal, until taken
    DroppedLines restoring;  // offered for the next change, used when it puts the same text back
};

// Display columns of the document's longest line (the horizontal scroll
// range); every line is counted when nothing kept says it.
int widestLine(EditDocument *doc);

// After the tab width changed: every line's width may differ.
void lineWidthsChanged(EditDocument *doc);

// The lines that hold the offsets from..to are about to change.
void linesChanging(EditDocument *doc, int from, int to);

// The change is done: the lines that hold the offsets from..to are the ones
// it made (the first starts where the first changing line started).
// `inserted`, when given, holds the characters from..to as bytes (an
// insertion's), which are faster to read than the cells.
void linesChanged(EditDocument *doc, int from, int to, const char *inserted = nullptr);

// The lines the last removal dropped from the list, for its undo entry.
DroppedLines takeDroppedLines(EditDocument *doc);

// Offers lines a removal dropped to the next change: when it puts the very
// text back, they are listed again without measuring. An empty record
// withdraws the offer.
void offerDroppedLines(EditDocument *doc, DroppedLines lines);

// Display columns of the line that starts at `start`, and its end in `end`.
int lineWidthFrom(const EditDocument *doc, int start, int tab, int &end);
