// One record of a document's undo history.
#pragma once

#include <vector>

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
};
