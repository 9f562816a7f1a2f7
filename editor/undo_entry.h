// One record of a document's undo history.
#pragma once

#include "editor/line_widths.h"

constexpr int undoRingSize = 1000;

struct UndoEntry {
    int startAnchor;
    int startCaret;
    int editAnchor;
    int editCaret;
    int startTop;
    int dataLength;
    int dataCapacity;
    unsigned char *data;  // allocated on demand, reused with the slot, freed with the document
    int progress;
    unsigned char kind;
    unsigned char flags;
    // The wide lines the entry's removal dropped (of the text it took out,
    // by itself, its redo or the undo of an insertion), so that putting the
    // text back lists them without measuring it.
    DroppedLines droppedLines;
};
