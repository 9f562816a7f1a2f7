// The undo history of a document: a ring of undoRingSize entries shared by
// its views. Bursts of typing or deleting at one place merge into one entry,
// and undo and redo replay them a word at a time; marker entries bind several
// changes into one step.
#pragma once

#include <vector>

#include "editor/edit_document.h"
#include "editor/text_changes.h"
#include "editor/undo_entry.h"


enum UndoKind : unsigned char {
    ukTyping = 1,
    ukDelete = 2,
    ukBackspace = 3,
    ukOverwrite = 4,
    ukRemoveSelection = 5,
    ukInsertText = 6,
    ukSwapText = 7,
    ukGroupBegin = 8,
    ukGroupEnd = 9,
    ukChainedEnd = 10,
    ukChainedBegin = 11,
};

// undoCursor when every entry is entirely undone. (The slot before the
// oldest entry would be taken for the free slot once the ring is full.)
constexpr int undoAllUndone = -1;

constexpr unsigned char undoWasModified = 1;     // flags bit 0
constexpr unsigned char undoKeepsSelection = 2;  // flags bit 1 (ukSwapText)

// Where the recording view stands: its selection and top row, kept in an
// entry so undo can bring the view back there.
struct UndoPlace {
    int anchor = 0, caret = 0;
    int top = 0;  // the view's topOffset
};

// Texts of a change that its maker already holds in buffers of its own and
// gives up, so that recording keeps the buffers instead of copying the
// texts: `removed` holds the removed text from `removedFrom` on, `inserted`
// exactly the inserted text. A buffer taken is left empty; one that does not
// fit the change (or would keep much more than it) is left as it was.
struct HeldTexts {
    std::vector<unsigned char> *removed = nullptr;
    int removedFrom = 0;
    std::vector<unsigned char> *inserted = nullptr;
};

// Recording. Each answers the entry used, or null when recording is
// suspended (an undo or redo runs) or a buffer cannot grow.
UndoEntry *recordUndo(EditDocument *doc, const UndoPlace &view, int kind);
UndoEntry *recordMarker(EditDocument *doc, const UndoPlace &view, int kind);
UndoEntry *recordRemoval(EditDocument *doc, const UndoPlace &view, HeldTexts *held = nullptr);
UndoEntry *recordSwap(EditDocument *doc, const UndoPlace &view);
UndoEntry *recordInsertion(EditDocument *doc, const UndoPlace &view, const char *string, int count,
                           HeldTexts *held = nullptr);
UndoEntry *recordDeletedChar(EditDocument *doc, const UndoPlace &view, unsigned char ch, int kind);
UndoEntry *recordOverwrite(EditDocument *doc, const UndoPlace &view);
UndoEntry *recordTypedChar(EditDocument *doc, const UndoPlace &view, unsigned char ch);

// Sets the entry's edit positions to the view's selection (entry may be null).
void noteEditPosition(const UndoPlace &view, UndoEntry *entry);

bool canUndo(const EditDocument *doc);
bool canRedo(const EditDocument *doc);

// What an undo or redo step did, for the view that asked for it to follow:
// it starts with that view's selection and top row and ends with those the
// step leaves, and holds the changes of the text in the order they were made.
struct ReplayedStep {
    int anchor = 0, caret = 0;
    int top = 0;                  // kept at a line start through every change
    bool replayed = false;        // false: there was nothing to undo or redo
    std::vector<TextChange> changes;
    TextMemory memory = TextMemory::ok;  // the first failure to find room for text, if any
};

// One step each, on the document alone; 1 when nothing could be done or a
// group's boundary was reached.
int undoStep(EditDocument *doc, ReplayedStep &step);
int redoStep(EditDocument *doc, ReplayedStep &step);

// After a save: every entry counts as recorded on a modified document.
void markHistoryModified(EditDocument *doc);
