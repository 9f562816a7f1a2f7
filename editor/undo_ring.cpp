#include "editor/undo_ring.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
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

int capacityOf(const UndoEntry &e) { return static_cast<int>(e.data.size()); }

// A buffer that cannot grow leaves the entry as it was (the change then goes unrecorded).
bool reserveData(UndoEntry &e, int capacity) {
    if (capacity <= capacityOf(e))
        return true;
    try {
        e.data.resize(static_cast<size_t>(capacity));
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// Keeps n bytes of a held buffer from `from` on as the entry's text, when
// that does not keep more than about as much again.
bool keepHeld(UndoEntry &e, std::vector<unsigned char> &buffer, int from, int n) {
    const size_t size = buffer.size();
    if (from < 0 || n <= 0 || 0ULL + from + n > size || size - n > static_cast<size_t>(n) + 4096)
        return false;
    e.data = std::move(buffer);
    buffer.clear();
    if (from > 0)
        std::memmove(e.data.data(), e.data.data() + from, static_cast<size_t>(n));
    e.dataLength = n;
    return true;
}

bool roomForOneMore(UndoEntry &e) { return e.dataLength < capacityOf(e) || reserveData(e, capacityOf(e) + growStep); }

// Characters that were undone are dropped before an entry is used again.
void settle(UndoEntry &e) {
    if (e.kind == ukTyping) {
        e.dataLength = e.progress;
    } else if (isPerChar(e.kind)) {
        std::memmove(e.data.data(), e.data.data() + e.progress, static_cast<size_t>(e.dataLength - e.progress));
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

void select(const EditDocument *doc, ReplayedStep &step, int anchor, int caret) {
    step.anchor = std::clamp(anchor, 0, doc->length);
    step.caret = std::clamp(caret, 0, doc->length);
}

// The text changed at change.position: the step keeps it for the views and
// keeps its top row where the acting view keeps its own.
void changed(EditDocument *doc, ReplayedStep &step, const TextChange &change) {
    step.changes.push_back(change);
    step.top = topAfterChange(doc, step.top, change.position, change.delta);
    doc->modified = 1;
    doc->textChanged = 1;
}

// Puts n bytes of text in place of the step's selection, which then stands
// empty at their start: what typing over a selection does, as the document's
// own change.
void putText(EditDocument *doc, ReplayedStep &step, const char *text, int n) {
    int lo = std::min(step.anchor, step.caret), removed = std::abs(step.caret - step.anchor);
    if (removed > 0) {
        const TextChange change{lo, -removed, lineIndex(doc, lo), lineOfOffset(doc, lo) - lineOfOffset(doc, lo + removed)};
        removeCells(doc, lo, removed, -change.feeds);
        changed(doc, step, change);
        recolourAfterEdit(doc, lo, lo);
    }
    step.anchor = step.caret = lo;
    // A text never holds a 0 byte: the bytes are taken up to their first one.
    if (const void *zero = n > 0 ? std::memchr(text, 0, static_cast<size_t>(n)) : nullptr)
        n = static_cast<int>(static_cast<const char *>(zero) - text);
    if (n <= 0 || n > INT_MAX / 2 - doc->length)
        return;
    const int feedsBefore = doc->lineFeeds;
    if (TextMemory room = insertCells(doc, lo, text, n); room != TextMemory::ok) {
        if (step.memory == TextMemory::ok)
            step.memory = room;
        return;
    }
    changed(doc, step, TextChange{lo, n, lineIndex(doc, lo), doc->lineFeeds - feedsBefore});
    recolourAfterEdit(doc, std::max(lo - 1, 0), std::min(lo + n + 1, doc->length));
}

void removeSpan(EditDocument *doc, ReplayedStep &step, int from, int to) {
    select(doc, step, from, to);
    putText(doc, step, "", 0);
}

void insertAt(EditDocument *doc, ReplayedStep &step, int p, const char *text, int n) {
    select(doc, step, p, p);
    putText(doc, step, text, n);
}

// Puts ch at pos and answers the character that was there.
unsigned char exchange(EditDocument *doc, int pos, unsigned char ch) {
    if (pos < 0 || pos >= doc->length)
        return ch;
    unsigned char old = doc->text[pos].ch;
    replaceCell(doc, pos, ch);
    recolourAfterEdit(doc, pos, pos + 1);
    doc->modified = 1;
    doc->textChanged = 1;
    return old;
}

// Where overwrite entry character j stands in the text: the entry holds the
// newest (rightmost) first.
int overwritePos(const UndoEntry &e, int j) { return e.startAnchor + e.dataLength - 1 - j; }

void swapBack(EditDocument *doc, UndoEntry &e, int anchorFrom, int caretFrom) {
    int lo = std::min(anchorFrom, caretFrom);
    for (int i = 0; i < e.dataLength; ++i)
        e.data[i] = exchange(doc, lo + i, e.data[i]);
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

void topTo(const EditDocument *doc, ReplayedStep &step, int offset) {
    step.top = lineStartOf(doc, std::clamp(offset, 0, doc->length));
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
bool undoPart(EditDocument *doc, ReplayedStep &step, UndoEntry &e) {
    if (e.kind == ukTyping ? e.progress <= 0 : e.progress >= e.dataLength)
        return true;  // nothing was kept (a buffer could not grow)
    switch (e.kind) {
    case ukTyping: {
        int start = runStartBefore(e.data.data(), e.progress);
        removeSpan(doc, step, e.startAnchor + start, e.startAnchor + e.progress);
        e.progress = start;
        e.editAnchor = e.editCaret = step.anchor;
        return e.progress == 0;
    }
    case ukDelete: {
        int end = runEndFrom(e.data.data(), e.progress, e.dataLength);
        // Each character went in at the same place, so the run goes in reversed.
        std::string run(e.data.data() + e.progress, e.data.data() + end);
        std::reverse(run.begin(), run.end());
        insertAt(doc, step, e.startAnchor, run.data(), static_cast<int>(run.size()));
        e.progress = end;
        return e.progress == e.dataLength;
    }
    case ukBackspace: {
        int end = runEndFrom(e.data.data(), e.progress, e.dataLength);
        insertAt(doc, step, e.editAnchor, reinterpret_cast<const char *>(e.data.data() + e.progress), end - e.progress);
        e.editAnchor = e.editCaret = step.anchor + (end - e.progress);
        select(doc, step, e.editAnchor, e.editAnchor);
        e.progress = end;
        return e.progress == e.dataLength;
    }
    default: {  // ukOverwrite
        int end = runEndFrom(e.data.data(), e.progress, e.dataLength);
        for (int j = e.progress; j < end; ++j)
            e.data[j] = exchange(doc, overwritePos(e, j), e.data[j]);
        e.progress = end;
        int at = e.startAnchor + e.dataLength - e.progress;
        select(doc, step, at, at);
        e.editAnchor = e.editCaret = step.anchor;
        return e.progress == e.dataLength;
    }
    }
}

bool redoPart(EditDocument *doc, ReplayedStep &step, UndoEntry &e) {
    if (e.kind == ukTyping ? e.progress >= e.dataLength : e.progress <= 0)
        return true;
    switch (e.kind) {
    case ukTyping: {
        int end = runEndFrom(e.data.data(), e.progress, e.dataLength);
        insertAt(doc, step, e.startAnchor + e.progress, reinterpret_cast<const char *>(e.data.data() + e.progress),
                 end - e.progress);
        e.progress = end;
        e.editAnchor = e.editCaret = e.startAnchor + e.progress;
        select(doc, step, e.editAnchor, e.editCaret);
        return e.progress == e.dataLength;
    }
    case ukDelete: {
        int start = runStartBefore(e.data.data(), e.progress);
        removeSpan(doc, step, e.startAnchor, e.startAnchor + (e.progress - start));
        e.progress = start;
        return e.progress == 0;
    }
    case ukBackspace: {
        int start = runStartBefore(e.data.data(), e.progress);
        removeSpan(doc, step, e.editAnchor - (e.progress - start), e.editAnchor);
        e.editAnchor = e.editCaret = step.anchor;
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
            e.data[j] = exchange(doc, overwritePos(e, j), e.data[j]);
        e.progress = start;
        int at = e.startAnchor + e.dataLength - e.progress;
        select(doc, step, at, at);
        e.editAnchor = e.editCaret = step.anchor;
        return e.progress == 0;
    }
    }
}

// Replays an entry that replaces text whole (a removal, an insertion or a
// swap), back for undo or forward for redo; the caller marks it done.
void replayWhole(EditDocument *doc, ReplayedStep &step, UndoEntry &e, bool undo) {
    int fromAnchor = undo ? e.editAnchor : e.startAnchor, fromCaret = undo ? e.editCaret : e.startCaret;
    if (e.kind == ukSwapText) {
        swapBack(doc, e, fromAnchor, fromCaret);
        return;
    }
    select(doc, step, fromAnchor, fromCaret);
    // Undoing a removal and redoing an insertion put the kept text in; the other two take it out.
    if ((e.kind == ukRemoveSelection) == undo) {
        offerDroppedLines(doc, std::move(e.droppedLines));
        putText(doc, step, reinterpret_cast<const char *>(e.data.data()), e.dataLength);
        offerDroppedLines(doc, DroppedLines{});  // not taken when nothing went in
    } else {
        putText(doc, step, "", 0);
        e.droppedLines = takeDroppedLines(doc);
    }
}

// The selection after such an entry: the side it came from, or for a swap
// that keeps it, the selection as it was before.
void selectAfterWhole(EditDocument *doc, ReplayedStep &step, const UndoEntry &e, bool undo, int keptAnchor, int keptCaret) {
    if (e.kind == ukSwapText && (e.flags & undoKeepsSelection))
        select(doc, step, keptAnchor, keptCaret);
    else if (undo)
        select(doc, step, e.startAnchor, e.startCaret);
    else
        select(doc, step, e.editAnchor, e.editCaret);
}

// Undoes or redoes an entry that holds a whole text, and selects after it.
void replayWholeEntry(EditDocument *doc, ReplayedStep &step, int slot, bool undo) {
    UndoEntry &e = doc->undoRing[slot];
    int keptAnchor = step.anchor, keptCaret = step.caret;
    replayWhole(doc, step, e, undo);
    if (undo)
        undoneEntirely(doc, slot);
    else
        redoneEntirely(doc, slot);
    selectAfterWhole(doc, step, e, undo, keptAnchor, keptCaret);
}

int undoEntry(EditDocument *doc, ReplayedStep &step, int slot) {
    UndoEntry &e = doc->undoRing[slot];
    switch (e.kind) {
    case ukTyping:
    case ukDelete:
    case ukBackspace:
    case ukOverwrite:
        if (undoPart(doc, step, e))
            undoneEntirely(doc, slot);
        else
            doc->undoCursor = slot;
        return 0;
    case ukRemoveSelection:
    case ukInsertText:
    case ukSwapText: replayWholeEntry(doc, step, slot, true); return 0;
    case ukGroupBegin:
    case ukChainedBegin:
        undoneEntirely(doc, slot);
        select(doc, step, e.startAnchor, e.startCaret);
        topTo(doc, step, e.startTop);
        return 1;
    default:  // ukGroupEnd, ukChainedEnd
        doc->undoCursor = slot == doc->undoOldest ? undoAllUndone : prevSlot(slot);
        while (undoStep(doc, step) == 0) {
        }
        if (e.kind == ukChainedEnd)
            undoStep(doc, step);  // the change that set off the formatting goes with it
        return 0;
    }
}

int redoEntry(EditDocument *doc, ReplayedStep &step, int slot) {
    UndoEntry &e = doc->undoRing[slot];
    switch (e.kind) {
    case ukTyping:
    case ukDelete:
    case ukBackspace:
    case ukOverwrite:
        if (redoPart(doc, step, e))
            redoneEntirely(doc, slot);
        else
            doc->undoCursor = slot;
        return 0;
    case ukRemoveSelection:
    case ukInsertText:
    case ukSwapText: replayWholeEntry(doc, step, slot, false); return 0;
    case ukGroupBegin:
    case ukChainedBegin:
        doc->undoCursor = slot;  // the marker counts as applied
        while (redoStep(doc, step) == 0) {
        }
        return 0;
    default:  // ukGroupEnd, ukChainedEnd
        redoneEntirely(doc, slot);
        select(doc, step, e.editAnchor, e.editCaret);
        topTo(doc, step, e.startTop);
        return 1;
    }
}
}  // namespace

UndoEntry *recordUndo(EditDocument *doc, const UndoPlace &view, int kind) {
    if (doc->undoSuspend != 0)
        return nullptr;
    if (!historyEmpty(doc) && doc->undoCursor != undoAllUndone) {
        int slot = undoSlot(doc);
        UndoEntry &e = doc->undoRing[slot];
        settle(e);
        bool mergingKind = kind == ukTyping || isPerChar(kind) || kind == ukChainedBegin;
        int at = kind == ukBackspace ? view.anchor + 1 : view.anchor;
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
    e.startAnchor = e.editAnchor = view.anchor;
    e.startCaret = e.editCaret = view.caret;
    e.startTop = view.top;
    e.flags = doc->modified ? undoWasModified : 0;
    e.kind = static_cast<unsigned char>(kind);
    e.droppedLines = DroppedLines{};
    doc->modified = 1;
    return &e;
}

void noteEditPosition(const UndoPlace &view, UndoEntry *entry) {
    if (entry != nullptr) {
        entry->editAnchor = view.anchor;
        entry->editCaret = view.caret;
    }
}

UndoEntry *recordMarker(EditDocument *doc, const UndoPlace &view, int kind) {
    UndoEntry *e = recordUndo(doc, view, kind);
    noteEditPosition(view, e);
    return e;
}

UndoEntry *recordRemoval(EditDocument *doc, const UndoPlace &view, HeldTexts *held) {
    if (view.anchor == view.caret)
        return nullptr;
    UndoEntry *e = recordUndo(doc, view, ukRemoveSelection);
    if (e == nullptr)
        return nullptr;
    int lo = std::min(view.anchor, view.caret), n = std::abs(view.caret - view.anchor);
    if (held != nullptr && held->removed != nullptr && keepHeld(*e, *held->removed, held->removedFrom, n))
        held->removed = nullptr;
    else if (reserveData(*e, n)) {
        copyCharacters(doc->text + lo, n, e->data.data());
        e->dataLength = n;
    }
    return e;
}

UndoEntry *recordSwap(EditDocument *doc, const UndoPlace &view) {
    UndoEntry *e = recordRemoval(doc, view);
    if (e != nullptr)
        e->kind = ukSwapText;
    return e;
}

UndoEntry *recordInsertion(EditDocument *doc, const UndoPlace &view, const char *string, int count, HeldTexts *held) {
    UndoEntry *e = recordUndo(doc, view, ukInsertText);
    if (e == nullptr || count <= 0)
        return e;
    if (held != nullptr && held->inserted != nullptr &&
        reinterpret_cast<const char *>(held->inserted->data()) == string &&
        keepHeld(*e, *held->inserted, 0, count)) {
        held->inserted = nullptr;
    } else if (reserveData(*e, count)) {
        std::memcpy(e->data.data(), string, static_cast<size_t>(count));
        e->dataLength = count;
    }
    return e;
}

UndoEntry *recordDeletedChar(EditDocument *doc, const UndoPlace &view, unsigned char ch, int kind) {
    UndoEntry *e = recordUndo(doc, view, kind);
    if (e == nullptr || !roomForOneMore(*e))
        return nullptr;
    std::memmove(e->data.data() + 1, e->data.data(), static_cast<size_t>(e->dataLength));
    e->data[0] = ch;
    ++e->dataLength;
    noteEditPosition(view, e);
    return e;
}

UndoEntry *recordOverwrite(EditDocument *doc, const UndoPlace &view) {
    UndoEntry *e = recordUndo(doc, view, ukOverwrite);
    if (e == nullptr || !roomForOneMore(*e))
        return nullptr;
    std::memmove(e->data.data() + 1, e->data.data(), static_cast<size_t>(e->dataLength));
    e->data[0] = doc->text[view.anchor].ch;
    ++e->dataLength;
    return e;
}

UndoEntry *recordTypedChar(EditDocument *doc, const UndoPlace &view, unsigned char ch) {
    UndoEntry *e = recordUndo(doc, view, ukTyping);
    if (e == nullptr || !roomForOneMore(*e))
        return nullptr;
    e->data[e->dataLength++] = ch;
    e->progress = e->dataLength;
    return e;
}

bool canUndo(const EditDocument *doc) { return !historyEmpty(doc) && doc->undoCursor != undoAllUndone; }

bool canRedo(const EditDocument *doc) { return !historyEmpty(doc) && doc->undoCursor != doc->undoNext; }

int undoStep(EditDocument *doc, ReplayedStep &step) {
    if (doc->text == nullptr || !canUndo(doc))
        return 1;
    step.replayed = true;
    Replay replay(doc);
    return undoEntry(doc, step, undoSlot(doc));
}

int redoStep(EditDocument *doc, ReplayedStep &step) {
    if (doc->text == nullptr || !canRedo(doc))
        return 1;
    step.replayed = true;
    Replay replay(doc);
    int slot = redoSlot(doc);
    int answer = redoEntry(doc, step, slot);
    // A formatting chained to the change that set it off comes back with it.
    if (answer == 0 && !partlyUndone(doc->undoRing[slot]) && canRedo(doc) &&
        doc->undoRing[redoSlot(doc)].kind == ukChainedBegin)
        answer = redoEntry(doc, step, redoSlot(doc));
    return answer;
}

void markHistoryModified(EditDocument *doc) {
    for (UndoEntry &e : doc->undoRing)
        e.flags |= undoWasModified;
}
