#include "editor/undo_ring.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "editor/edit_document.h"
#include "editor/line_widths.h"
#include "editor/text_changes.h"
#include "editor/view_colouring.h"
#include "syntax/keywords.h"

namespace {
constexpr int growStep = 64;  // per-character entries grow their buffer by this much

int nextSlot(int s) { return (s + 1) % undoRingSize; }
int prevSlot(int s) { return (s + undoRingSize - 1) % undoRingSize; }

bool historyEmpty(const EditDocument *doc) { return doc->undoOldest == doc->undoNext; }

bool isPerChar(int kind) { return kind == ukDelete || kind == ukBackspace || kind == ukOverwrite; }

bool partlyUndone(const UndoEntry &e) {
    if (e.kind == ukTyping)
        return e.progress < e.dataLength;
    return isPerChar(e.kind) && e.progress > 0;
}

bool reserveData(UndoEntry &e, int capacity) {
    if (capacity <= e.dataCapacity)
        return true;
    void *grown = std::realloc(e.data, static_cast<size_t>(capacity));
    if (grown == nullptr)
        return false;
    e.data = static_cast<unsigned char *>(grown);
    e.dataCapacity = capacity;
    return true;
}

bool roomForOneMore(UndoEntry &e) { return e.dataLength < e.dataCapacity || reserveData(e, e.dataCapacity + growStep); }

// Characters that were undone are dropped before an entry is used again.
void settle(UndoEntry &e) {
    if (e.kind == ukTyping) {
        e.dataLength = e.progress;
    } else if (isPerChar(e.kind)) {
        std::memmove(e.data, e.data + e.progress, static_cast<size_t>(e.dataLength - e.progress));
        e.dataLength -= e.progress;
    }
    if (e.kind != ukTyping)
        e.progress = 0;
}

// The entry an undo step would work on.
int undoSlot(const EditDocument *doc) {
    return doc->undoCursor == doc->undoNext ? prevSlot(doc->undoNext) : doc->undoCursor;
}

int redoSlot(const EditDocument *doc) {
    if (doc->undoCursor == undoAllUndone)
        return doc->undoOldest;
    return partlyUndone(doc->undoRing[doc->undoCursor]) ? doc->undoCursor : nextSlot(doc->undoCursor);
}

// Bytes from 128 up count as word characters here, so that a run never
// splits a character outside ASCII (the bytes of a Backspace or Delete
// entry stand in an order of their own).
bool runChar(unsigned char c) { return isWordChar(c) || c >= 0x80; }

// A word run: a word character with its word-character neighbours, or one other character.
int runStartBefore(const unsigned char *d, int end) {
    int s = end - 1;
    if (runChar(d[s]))
        while (s > 0 && runChar(d[s - 1]))
            --s;
    return s;
}

int runEndFrom(const unsigned char *d, int start, int length) {
    int e = start + 1;
    if (runChar(d[start]))
        while (e < length && runChar(d[e]))
            ++e;
    return e;
}

void select(EDITDATA *view, int anchor, int caret) {
    int length = view->document->length;
    view->anchor = std::clamp(anchor, 0, length);
    view->caret = std::clamp(caret, 0, length);
}

void removeSpan(EDITDATA *view, int from, int to) {
    select(view, from, to);
    view->insertText("", 0);
}

void insertAt(EDITDATA *view, int p, const char *text, int n) {
    select(view, p, p);
    view->insertText(text, n);
}

// Puts ch at pos and answers the character that was there.
unsigned char exchange(EDITDATA *view, int pos, unsigned char ch) {
    EditDocument *doc = view->document;
    if (pos < 0 || pos >= doc->length)
        return ch;
    unsigned char old = doc->text[pos].ch;
    replaceCell(view, pos, ch);
    recolourAfterEdit(view, pos, pos + 1);
    doc->modified = 1;
    doc->textChanged = 1;
    return old;
}

// Where overwrite entry character j stands in the text: the entry holds the
// newest (rightmost) first.
int overwritePos(const UndoEntry &e, int j) { return e.startAnchor + e.dataLength - 1 - j; }

void swapBack(EDITDATA *view, UndoEntry &e, int anchorFrom, int caretFrom) {
    int lo = std::min(anchorFrom, caretFrom);
    for (int i = 0; i < e.dataLength; ++i)
        e.data[i] = exchange(view, lo + i, e.data[i]);
}

// While a step runs nothing is recorded and characters are put in, not over.
class Replay {
public:
    explicit Replay(EditDocument *d) : doc(d), insertMode(d->insertMode) {
        ++doc->undoSuspend;
        doc->insertMode = 1;
    }
    ~Replay() {
        doc->insertMode = insertMode;
        --doc->undoSuspend;
    }
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;

private:
    EditDocument *doc;
    unsigned char insertMode;
};

void finishStep(EDITDATA *view) {
    view->document->textChanged = 1;
    view->drawView();
    view->scrollCaret(false);
}

void topTo(EDITDATA *view, int offset) {
    EditDocument *doc = view->document;
    view->topOffset = lineStartOf(doc, std::clamp(offset, 0, doc->length));
}

void undoneEntirely(EditDocument *doc, int slot) {
    doc->modified = doc->undoRing[slot].flags & undoWasModified;
    doc->undoCursor = slot == doc->undoOldest ? undoAllUndone : prevSlot(slot);
}

void redoneEntirely(EditDocument *doc, int slot) {
    int next = nextSlot(slot);
    doc->undoCursor = next == doc->undoNext ? doc->undoNext : slot;
    doc->modified = next == doc->undoNext ? 1 : doc->undoRing[next].flags & undoWasModified;
}

// Undoes one word (or character) of a per-character entry; true when the entry is done.
bool undoPart(EDITDATA *view, UndoEntry &e) {
    if (e.kind == ukTyping ? e.progress <= 0 : e.progress >= e.dataLength)
        return true;  // nothing was kept (a buffer could not grow)
    switch (e.kind) {
    case ukTyping: {
        int start = runStartBefore(e.data, e.progress);
        removeSpan(view, e.startAnchor + start, e.startAnchor + e.progress);
        e.progress = start;
        e.editAnchor = e.editCaret = view->anchor;
        return e.progress == 0;
    }
    case ukDelete: {
        int end = runEndFrom(e.data, e.progress, e.dataLength);
        // Each character went in at the same place, so the run goes in reversed.
        std::string run(e.data + e.progress, e.data + end);
        std::reverse(run.begin(), run.end());
        insertAt(view, e.startAnchor, run.data(), static_cast<int>(run.size()));
        e.progress = end;
        return e.progress == e.dataLength;
    }
    case ukBackspace: {
        int end = runEndFrom(e.data, e.progress, e.dataLength);
        insertAt(view, e.editAnchor, reinterpret_cast<const char *>(e.data + e.progress), end - e.progress);
        e.editAnchor = e.editCaret = view->anchor + (end - e.progress);
        select(view, e.editAnchor, e.editAnchor);
        e.progress = end;
        return e.progress == e.dataLength;
    }
    default: {  // ukOverwrite
        int end = runEndFrom(e.data, e.progress, e.dataLength);
        for (int j = e.progress; j < end; ++j)
            e.data[j] = exchange(view, overwritePos(e, j), e.data[j]);
        e.progress = end;
        int at = e.startAnchor + e.dataLength - e.progress;
        select(view, at, at);
        e.editAnchor = e.editCaret = view->anchor;
        return e.progress == e.dataLength;
    }
    }
}

bool redoPart(EDITDATA *view, UndoEntry &e) {
    const EditDocument *doc = view->document;
    if (e.kind == ukTyping ? e.progress >= e.dataLength : e.progress <= 0)
        return true;
    switch (e.kind) {
    case ukTyping: {
        int end = runEndFrom(e.data, e.progress, e.dataLength);
        insertAt(view, e.startAnchor + e.progress, reinterpret_cast<const char *>(e.data + e.progress),
                 end - e.progress);
        e.progress = end;
        e.editAnchor = e.editCaret = e.startAnchor + e.progress;
        select(view, e.editAnchor, e.editCaret);
        return e.progress == e.dataLength;
    }
    case ukDelete: {
        int start = runStartBefore(e.data, e.progress);
        removeSpan(view, e.startAnchor, e.startAnchor + (e.progress - start));
        e.progress = start;
        return e.progress == 0;
    }
    case ukBackspace: {
        int start = runStartBefore(e.data, e.progress);
        removeSpan(view, e.editAnchor - (e.progress - start), e.editAnchor);
        e.editAnchor = e.editCaret = view->anchor;
        e.progress = start;
        return e.progress == 0;
    }
    default: {  // ukOverwrite
        // The undone part of the entry holds the typed characters now; the
        // run is cut where undo cut it, by the characters they replace.
        std::string replaced(static_cast<size_t>(e.progress), '\0');
        for (int j = 0; j < e.progress; ++j) {
            int pos = overwritePos(e, j);
            replaced[static_cast<size_t>(j)] =
                pos >= 0 && pos < doc->length ? static_cast<char>(doc->text[pos].ch) : '\0';
        }
        int start = runStartBefore(reinterpret_cast<const unsigned char *>(replaced.data()), e.progress);
        for (int j = e.progress - 1; j >= start; --j)
            e.data[j] = exchange(view, overwritePos(e, j), e.data[j]);
        e.progress = start;
        int at = e.startAnchor + e.dataLength - e.progress;
        select(view, at, at);
        e.editAnchor = e.editCaret = view->anchor;
        return e.progress == 0;
    }
    }
}

// Replays an entry that replaces text whole (a removal, an insertion or a
// swap), back for undo or forward for redo; the caller marks it done.
void replayWhole(EDITDATA *view, UndoEntry &e, bool undo) {
    int fromAnchor = undo ? e.editAnchor : e.startAnchor, fromCaret = undo ? e.editCaret : e.startCaret;
    if (e.kind == ukSwapText) {
        swapBack(view, e, fromAnchor, fromCaret);
        return;
    }
    select(view, fromAnchor, fromCaret);
    // Undoing a removal and redoing an insertion put the kept text in; the other two take it out.
    EditDocument *doc = view->document;
    if ((e.kind == ukRemoveSelection) == undo) {
        offerDroppedLines(doc, std::move(e.droppedLines));
        view->insertText(reinterpret_cast<const char *>(e.data), e.dataLength);
        offerDroppedLines(doc, DroppedLines{});  // not taken when nothing went in
    } else {
        view->insertText("", 0);
        e.droppedLines = takeDroppedLines(doc);
    }
}

// The selection after such an entry: the side it came from, or for a swap
// that keeps it, the selection as it was before.
void selectAfterWhole(EDITDATA *view, const UndoEntry &e, bool undo, int keptAnchor, int keptCaret) {
    if (e.kind == ukSwapText && (e.flags & undoKeepsSelection))
        select(view, keptAnchor, keptCaret);
    else if (undo)
        select(view, e.startAnchor, e.startCaret);
    else
        select(view, e.editAnchor, e.editCaret);
}

// Undoes or redoes an entry that holds a whole text, and selects after it.
void replayWholeEntry(EDITDATA *view, int slot, bool undo) {
    EditDocument *doc = view->document;
    UndoEntry &e = doc->undoRing[slot];
    int keptAnchor = view->anchor, keptCaret = view->caret;
    replayWhole(view, e, undo);
    if (undo)
        undoneEntirely(doc, slot);
    else
        redoneEntirely(doc, slot);
    selectAfterWhole(view, e, undo, keptAnchor, keptCaret);
}

int undoEntry(EDITDATA *view, int slot) {
    EditDocument *doc = view->document;
    UndoEntry &e = doc->undoRing[slot];
    switch (e.kind) {
    case ukTyping:
    case ukDelete:
    case ukBackspace:
    case ukOverwrite:
        if (undoPart(view, e))
            undoneEntirely(doc, slot);
        else
            doc->undoCursor = slot;
        return 0;
    case ukRemoveSelection:
    case ukInsertText:
    case ukSwapText: replayWholeEntry(view, slot, true); return 0;
    case ukGroupBegin:
    case ukChainedBegin:
        undoneEntirely(doc, slot);
        select(view, e.startAnchor, e.startCaret);
        topTo(view, e.startTop);
        return 1;
    default:  // ukGroupEnd, ukChainedEnd
        doc->undoCursor = slot == doc->undoOldest ? undoAllUndone : prevSlot(slot);
        while (undoStep(view) == 0) {
        }
        if (e.kind == ukChainedEnd)
            undoStep(view);  // the change that set off the formatting goes with it
        return 0;
    }
}

int redoEntry(EDITDATA *view, int slot) {
    EditDocument *doc = view->document;
    UndoEntry &e = doc->undoRing[slot];
    switch (e.kind) {
    case ukTyping:
    case ukDelete:
    case ukBackspace:
    case ukOverwrite:
        if (redoPart(view, e))
            redoneEntirely(doc, slot);
        else
            doc->undoCursor = slot;
        return 0;
    case ukRemoveSelection:
    case ukInsertText:
    case ukSwapText: replayWholeEntry(view, slot, false); return 0;
    case ukGroupBegin:
    case ukChainedBegin:
        doc->undoCursor = slot;  // the marker counts as applied
        while (redoStep(view) == 0) {
        }
        return 0;
    default:  // ukGroupEnd, ukChainedEnd
        redoneEntirely(doc, slot);
        select(view, e.editAnchor, e.editCaret);
        topTo(view, e.startTop);
        return 1;
    }
}
}  // namespace

UndoEntry *recordUndo(EDITDATA *view, int kind) {
    EditDocument *doc = view->document;
    if (doc->undoSuspend != 0)
        return nullptr;
    if (!historyEmpty(doc) && doc->undoCursor != undoAllUndone) {
        int slot = undoSlot(doc);
        UndoEntry &e = doc->undoRing[slot];
        settle(e);
        bool mergingKind = kind == ukTyping || isPerChar(kind) || kind == ukChainedBegin;
        int at = kind == ukBackspace ? view->anchor + 1 : view->anchor;
        if (mergingKind && kind == e.kind && at == e.editAnchor) {
            doc->undoNext = nextSlot(slot);
            doc->undoCursor = doc->undoNext;
            doc->modified = 1;
            return &e;
        }
    }
    int slot = doc->undoCursor == undoAllUndone   ? doc->undoOldest
               : doc->undoCursor != doc->undoNext ? nextSlot(doc->undoCursor)
                                                  : doc->undoNext;
    doc->undoNext = nextSlot(slot);
    doc->undoCursor = doc->undoNext;
    if (doc->undoNext == doc->undoOldest)
        doc->undoOldest = nextSlot(doc->undoOldest);
    UndoEntry &e = doc->undoRing[slot];
    e.dataLength = 0;
    e.progress = 0;
    e.startAnchor = e.editAnchor = view->anchor;
    e.startCaret = e.editCaret = view->caret;
    e.startTop = view->topOffset;
    e.flags = doc->modified ? undoWasModified : 0;
    e.kind = static_cast<unsigned char>(kind);
    e.droppedLines = DroppedLines{};
    doc->modified = 1;
    return &e;
}

void noteEditPosition(EDITDATA *view, UndoEntry *entry) {
    if (entry != nullptr) {
        entry->editAnchor = view->anchor;
        entry->editCaret = view->caret;
    }
}

UndoEntry *recordMarker(EDITDATA *view, int kind) {
    UndoEntry *e = recordUndo(view, kind);
    noteEditPosition(view, e);
    return e;
}

UndoEntry *recordRemoval(EDITDATA *view) {
    if (view->anchor == view->caret)
        return nullptr;
    UndoEntry *e = recordUndo(view, ukRemoveSelection);
    if (e == nullptr)
        return nullptr;
    int lo = std::min(view->anchor, view->caret), n = std::abs(view->caret - view->anchor);
    if (reserveData(*e, n)) {
        copyCharacters(view->document->text + lo, n, e->data);
        e->dataLength = n;
    }
    return e;
}

UndoEntry *recordSwap(EDITDATA *view) {
    UndoEntry *e = recordRemoval(view);
    if (e != nullptr)
        e->kind = ukSwapText;
    return e;
}

UndoEntry *recordInsertion(EDITDATA *view, const char *string, int count) {
    UndoEntry *e = recordUndo(view, ukInsertText);
    if (e != nullptr && count > 0 && reserveData(*e, count)) {
        std::memcpy(e->data, string, static_cast<size_t>(count));
        e->dataLength = count;
    }
    return e;
}

UndoEntry *recordDeletedChar(EDITDATA *view, unsigned char ch, int kind) {
    UndoEntry *e = recordUndo(view, kind);
    if (e == nullptr || !roomForOneMore(*e))
        return nullptr;
    std::memmove(e->data + 1, e->data, static_cast<size_t>(e->dataLength));
    e->data[0] = ch;
    ++e->dataLength;
    noteEditPosition(view, e);
    return e;
}

UndoEntry *recordOverwrite(EDITDATA *view) {
    UndoEntry *e = recordUndo(view, ukOverwrite);
    if (e == nullptr || !roomForOneMore(*e))
        return nullptr;
    std::memmove(e->data + 1, e->data, static_cast<size_t>(e->dataLength));
    e->data[0] = view->document->text[view->anchor].ch;
    ++e->dataLength;
    return e;
}

UndoEntry *recordTypedChar(EDITDATA *view, unsigned char ch) {
    UndoEntry *e = recordUndo(view, ukTyping);
    if (e == nullptr || !roomForOneMore(*e))
        return nullptr;
    e->data[e->dataLength++] = ch;
    e->progress = e->dataLength;
    return e;
}

bool canUndo(const EditDocument *doc) { return !historyEmpty(doc) && doc->undoCursor != undoAllUndone; }

bool canRedo(const EditDocument *doc) { return !historyEmpty(doc) && doc->undoCursor != doc->undoNext; }

int undoStep(EDITDATA *view) {
    EditDocument *doc = view->document;
    if (doc->text == nullptr || !canUndo(doc))
        return 1;
    int answer;
    {
        Replay replay(doc);
        answer = undoEntry(view, undoSlot(doc));
    }
    finishStep(view);
    return answer;
}

int redoStep(EDITDATA *view) {
    EditDocument *doc = view->document;
    if (doc->text == nullptr || !canRedo(doc))
        return 1;
    int answer;
    {
        Replay replay(doc);
        int slot = redoSlot(doc);
        answer = redoEntry(view, slot);
        // A formatting chained to the change that set it off comes back with it.
        if (answer == 0 && !partlyUndone(doc->undoRing[slot]) && canRedo(doc) &&
            doc->undoRing[redoSlot(doc)].kind == ukChainedBegin)
            answer = redoEntry(view, redoSlot(doc));
    }
    finishStep(view);
    return answer;
}

void markHistoryModified(EditDocument *doc) {
    for (UndoEntry &e : doc->undoRing)
        e.flags |= undoWasModified;
}
