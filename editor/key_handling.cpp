// Keys, mouse and broadcasts turned into editor operations. The view marks
// the events it acts on as handled, so a key it binds (Ctrl+Z, Ctrl+C ...)
// does not reach the menu's hot keys a second time; every other key goes on.
#include <algorithm>

#include "editor/block_commands.h"
#include "editor/edit_view.h"
#include "editor/formatting.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/undo_ring.h"
#include "editor/view_colouring.h"

namespace {

bool selectionHoldsLineFeed(const EDITDATA *view) {
    int lo = std::min(view->anchor, view->caret), hi = std::max(view->anchor, view->caret);
    for (int i = lo; i < hi; ++i)
        if (view->document->text[i].ch == '\n')
            return true;
    return false;
}
}  // namespace

void EDITDATA::handleEvent(TEvent &event) {
    // The wheel scrolls the view under the mouse and leaves the caret alone.
    if (event.what == evMouseWheel) {
        if (document != nullptr && document->text != nullptr) {
            scrollWithinText(event.mouse.wheel == mwUp ? -3 : 3);
            placeCursor();
        }
        clearEvent(event);
        return;
    }
    TScroller::handleEvent(event);
    if (document == nullptr || document->text == nullptr)
        return;
    switch (event.what) {
    case evMouseDown:
    case evMouseUp:
    case evMouseMove: handleMouse(event); break;
    case evBroadcast:
        if (event.message.command == cmIdleWork) {
            if (layRestartPointsAhead(document) || layLineMarksAhead(document))
                clearEvent(event);
        } else {
            handleBroadcast(event);
        }
        break;
    case evCommand:
        if (event.message.command == cmPasteText && event.text != nullptr) {
            pasteText(*event.text);
            clearEvent(event);
        }
        break;
    case evKeyDown: {
        clearBracketMatch(this);
        unsigned char shift = (event.keyDown.controlKeyState & kbShift) != 0;
        if (document->selecting != shift) {
            document->selecting = shift;
            drawView();
        }
        char ch = static_cast<char>(event.keyDown.charScan.charCode);
        if (event.keyDown.textLength > 0) {
            typingAction(std::string_view(event.keyDown.text, event.keyDown.textLength));
            clearEvent(event);
        } else if (handleKey(event.keyDown.keyCode, event.keyDown.controlKeyState)) {
            keyTail();
            clearEvent(event);
        } else if (static_cast<unsigned char>(ch) >= ' ' && ch != 0x7F) {
            typingAction(std::string_view(&ch, 1));
            clearEvent(event);
        }
        break;
    }
    default: break;
    }
}

void EDITDATA::handleMouse(TEvent &event) {
    EditDocument *doc = document;
    TPoint where = makeLocal(event.mouse.where);
    bool leftHeld = (event.mouse.buttons & mbLeftButton) != 0;
    if (event.what == evMouseDown && leftHeld && !(event.mouse.eventFlags & meDoubleClick)) {
        clearBracketMatch(this);
        notifyOwner(WM_COMMAND, EN_VIEWCLICKED, 0);
        doc->selecting = 1;
        doc->mouseDrag = 1;
        caret = charFromPos(where);
        // Shift+click extends the selection from its anchor.
        if (!(event.mouse.controlKeyState & kbShift))
            anchor = caret;
        placeCursor();
        rememberColumn();
        matchBracket(this);
        drawView();
        notifyOwner(EN_STATUSCHANGED, 0, 0);
        if (owner != nullptr)
            trackDrag(event);
        return;
    }
    if (event.what == evMouseMove && doc->mouseDrag && leftHeld) {
        // A view of its own (no window to follow the mouse in): above or below it nothing moves.
        if (where.y >= 0 && where.y <= size.y) {
            caret = charFromPos(where);
            rememberColumn();
            drawView();
        }
        placeCursor();
        notifyOwner(EN_STATUSCHANGED, 0, 0);
        return;
    }
    if (event.what == evMouseMove) {
        if (!leftHeld)
            doc->mouseDrag = 0;  // the button went up outside the view
        return;
    }
    if (event.what == evMouseDown) {
        if (leftHeld) {
            selectWord(this);
            afterEdit();
        } else {
            notifyOwner(WM_COMMAND, EN_VIEWCLICKED, 0);
        }
    }
    doc->mouseDrag = 0;
    notifyOwner(EN_STATUSCHANGED, 0, 0);
}

// The drag belongs to this view until the button goes up, wherever the
// mouse goes meanwhile; its release reaches no other view.
void EDITDATA::trackDrag(TEvent &event) {
    for (;;) {
        getEvent(event);
        if (event.what & (evMouseMove | evMouseAuto)) {
            dragTo(makeLocal(event.mouse.where));
        } else if (event.what == evCommand) {
            putEvent(event);  // a command (a hot key's) ends the drag and runs after it
            break;
        } else if (event.what == evMouseUp) {
            break;
        }
    }
    document->mouseDrag = 0;
    notifyOwner(EN_STATUSCHANGED, 0, 0);
    clearEvent(event);
}

// Held above or below the view, the drag scrolls it a line at a time and goes on selecting.
void EDITDATA::dragTo(TPoint where) {
    if (where.y < 0) {
        scrollWithinText(-1);
        where.y = 0;
    } else if (where.y >= size.y) {
        scrollWithinText(1);
        where.y = std::max(size.y - 1, 0);
    }
    where.x = std::clamp(where.x, 0, size.x);
    caret = charFromPos(where);
    rememberColumn();
    drawView();
    placeCursor();
    notifyOwner(EN_STATUSCHANGED, 0, 0);
}

void EDITDATA::handleBroadcast(const TEvent &event) {
    if (event.message.infoPtr != this)
        return;
    if (event.message.command == cmReceivedFocus) {
        hasFocus = 1;
        cursorHidden = 1;
        if (document->insertMode)
            normalCursor();
        else
            blockCursor();
        placeCursor();
        notifyOwner(WM_COMMAND, EN_VIEWFOCUSED, reinterpret_cast<LPARAM>(this));
    } else if (event.message.command == cmReleasedFocus) {
        hasFocus = 0;
        hideCursor();
        notifyOwner(WM_COMMAND, EN_KILLFOCUS, reinterpret_cast<LPARAM>(this));
    }
}

void EDITDATA::deleteAction(int kind) {
    if (document->readOnly)
        return;
    if (anchor == caret) {
        deleteChar(kind);
    } else {
        insertText("", 0);
        scrollCaret(false);
    }
    rememberColumn();
}

void EDITDATA::typingAction(std::string_view bytes) {
    clearBracketMatch(this);
    if (document->readOnly) {
        moveRight();
    } else {
        typeCharacter(bytes);
        char ch = bytes.size() == 1 ? bytes[0] : 0;
        if (ch == '{')
            formatOpenBrace(this);
        else if (ch == '}')
            formatCloseBrace(this);
        else if (ch == '#')
            formatDirective(this);
        afterEdit();
    }
    // On a read-only document the caret moved: the status line says so too.
    notifyOwner(EN_STATUSCHANGED, 0, 0);
    matchBracket(this);
    rememberColumn();
    if (owner != nullptr)
        owner->drawView();
    if (document->selecting)
        drawView();
}

// Every key of the table may have moved the caret or changed the text, so
// the status line is brought up to date after each of them, once.
void EDITDATA::keyTail() {
    notifyOwner(EN_STATUSCHANGED, 0, 0);
    if (document->selecting)
        drawView();
    if (owner != nullptr)
        owner->drawView();
    matchBracket(this);
}

// The keys of the editor; false for a key it does not bind.
bool EDITDATA::handleKey(ushort keyCode, ushort shiftState) {
    return handleMoveKey(keyCode) || handleClipboardKey(keyCode, shiftState) || handleEditKey(keyCode);
}

// Keys that move the caret or choose text.
bool EDITDATA::handleMoveKey(ushort keyCode) {
    switch (keyCode) {
    case kbCtrlA:
        anchor = 0;
        caret = document->length;
        drawView();
        return true;
    case kbCtrlP: document->selecting = 1; return true;
    case kbCtrlT: centerCaretLine(this); return true;
    case kbHome: moveHome(); return true;
    case kbEnd: moveEnd(); return true;
    case kbLeft: moveLeft(); return true;
    case kbRight: moveRight(); return true;
    case kbCtrlLeft: wordLeft(); return true;
    case kbCtrlRight: wordRight(); return true;
    case kbUp: moveLines(-1); return true;
    case kbDown: moveLines(1); return true;
    case kbPgUp: moveLines(2 - size.y); return true;
    case kbPgDn: moveLines(size.y - 2); return true;
    case kbCtrlEnd:
    case kbCtrlPgDn: moveToTextEnd(); return true;
    case kbCtrlHome: ctrlHome(); return true;
    case kbCtrlPgUp: ctrlPgUp(); return true;
    default: return false;
    }
}

// The clipboard, undo and redo, each through the message the menu sends.
bool EDITDATA::handleClipboardKey(ushort keyCode, ushort shiftState) {
    bool allowed = !document->readOnly;
    unsigned msg = 0;
    switch (keyCode) {
    case kbCtrlC:
        msg = WM_COPY;
        allowed = true;
        break;
    case kbCtrlV: msg = WM_PASTE; break;
    case kbCtrlX: msg = WM_CUT; break;
    case kbCtrlY: msg = EM_REDOSTEP; break;
    case kbCtrlZ: msg = WM_UNDO; break;
    case kbCtrlIns:
        msg = WM_COPY;
        allowed = allowed && (shiftState & kbCtrlShift);
        break;
    case kbShiftIns:
        msg = WM_PASTE;
        allowed = allowed && (shiftState & kbShift);
        break;
    case kbShiftDel:
        msg = WM_CUT;
        allowed = allowed && (shiftState & kbShift);
        break;
    default: return false;
    }
    if (allowed)
        handleMessage(msg, 0, 0);
    return true;
}

// Keys that change the text or its modes.
bool EDITDATA::handleEditKey(ushort keyCode) {
    EditDocument *doc = document;
    const bool writable = !doc->readOnly;
    switch (keyCode) {
    case kbCtrlL:
        if (writable && doc->insertMode) {
            insertPageBreak();
            rememberColumn();
        }
        return true;
    case kbCtrlS:
        if (writable && doc->modified)
            notifyOwner(WM_COMMAND, wcSave, 0);
        return true;
    case kbBack:
        if (anchor == caret) {
            if (anchor == 0)
                return true;
            moveLeft();
        }
        deleteAction(ukBackspace);
        return true;
    case kbDel: deleteAction(ukDelete); return true;
    case kbShiftTab:
    case kbTab: tabKey(keyCode == kbTab); return true;
    case kbEnter:
        if (writable) {
            insertNewLine();
            recolourAfterEdit(document, std::max(anchor - 1, 0), anchor);
            rememberColumn();
        }
        return true;
    case kbIns:
        if (writable) {
            doc->insertMode = !doc->insertMode;
            if (hasFocus)
                doc->insertMode ? normalCursor() : blockCursor();
        }
        return true;
    default: return false;
    }
}

// Tab and Shift+Tab: indent or outdent, or on a read-only document a step.
void EDITDATA::tabKey(bool indent) {
    if (document->readOnly)
        indent ? moveRight() : moveLeft();
    else if (selectionHoldsLineFeed(this))
        indentBlock(this, indent);
    else {
        indent ? insertTab() : backTab();
        afterEdit();
    }
    rememberColumn();
}
