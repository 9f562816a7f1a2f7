// One record of a document's undo history.
#pragma once

#include <vector>

#include "editor/line_widths.h"

constexpr int undoRingSize = 1000;

struct UndoEntry {
    int startAnchor;
    int startCaret;
    int editAnchor;
    int editCaret;
    int startTop;
    int dataLength;                   // bytes of data in use
    std::vector<unsigned char> data;  // grown on demand and kept with the slot
    int progress;
    unsigned char kind;
    unsigned char flags;
    // The wide lines the entry's removal dropped (of the text it took out,
    // by itself, its redo or the undo of an insertion), so that putting the
    // text back lists them without measuring it.
    DroppedLines droppedLines;
};
