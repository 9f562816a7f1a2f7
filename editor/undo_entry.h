// One record of a document's undo history.
#pragma once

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
};
