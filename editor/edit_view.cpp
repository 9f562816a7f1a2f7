// The editor view: construction, the framework's operations and the settings
// that change how the document is coloured.
#include <algorithm>
#include <cstring>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"
#include "tv/message_box.h"

namespace {
const TPalette editorPalette("\x06\x07", 2);
}

// Passing sibling as WM_CREATE's lParam leaves the setup to handleMessage. ofSelectable lets the
// view take focus. Mouse-up and mouse-move events are added to the mask so handleEvent sees drags
// and releases.
EDITDATA::EDITDATA(const TRect &bounds, TScrollBar *aHScrollBar, TScrollBar *aVScrollBar, EDITDATA *sibling)
    : TScroller(bounds, aHScrollBar, aVScrollBar), hBar(aHScrollBar), vBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evMouseUp | evMouseMove;
    handleMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(sibling));
}

// WM_DESTROY goes out only while destroyed is still false.
EDITDATA::~EDITDATA() {
    if (!destroyed)
        handleMessage(WM_DESTROY, 0, 0);
}

// The bar pointers are nulled before TScroller::shutDown, so the view's own code that reads hBar
// or vBar afterwards finds null.
void EDITDATA::shutDown() {
    hBar = vBar = nullptr;
    TScroller::shutDown();
}

void EDITDATA::changeBounds(const TRect &bounds) {
    // ownBarChange stays true only while the base class moves the bars. Once it is false again,
    // barsFollowView brings them into line with the view.
    ownBarChange = true;
    TScroller::changeBounds(bounds);
    ownBarChange = false;
    barsFollowView();
}

const TPalette &EDITDATA::getPalette() const { return editorPalette; }

void EDITDATA::setState(ushort aState, bool enable) { TScroller::setState(aState, enable); }

// A result outside the three cases also answers false, but shows no box.
bool memoryGranted(TextMemory result) {
    switch (result) {
    case TextMemory::ok: return true;
    case TextMemory::outOfMemory: messageBox("Out Of Memory", mfError); return false;
    case TextMemory::notCommitted: messageBox("Cannot commit memory", mfError); return false;
    }
    return false;
}

// Without an owner window, the notification is dropped and 0 comes back.
LRESULT EDITDATA::notifyOwner(unsigned msg, WPARAM wParam, LPARAM lParam) {
    return ownerWindow != nullptr ? ownerWindow->handleMessage(msg, wParam, lParam) : 0;
}

// Colours are forgotten even when there is no text to paint.
void EDITDATA::paintPlain() {
    if (document->text != nullptr)
        paintCells(document->text, 0, document->length, document->plainColour());
    forgetColours(document);
}

void EDITDATA::colourAfresh(bool recount) {
    if (recount)
        handleMessage(EM_GETLINECOUNT, 0, 0);
    colorizeAll(document);
    drawView();
}

void EDITDATA::setLanguage(int language) {
    document->language = static_cast<unsigned char>(language);
    // With language 0 or colouring switched off, the text is painted plain.
    if (language != 0 && colorizeSetting()) {
        colourAfresh(false);
    } else {
        paintPlain();
        drawView();
    }
}

void EDITDATA::applySettings() {
    EditDocument *doc = document;
    // The background goes into the document even without a language, but the message is sent only
    // with one.
    if (doc->language != 0)
        handleMessage(EM_SETBKGNDCOLOR, 0, doc->readOnly ? 8 : 15);
    doc->background = doc->readOnly ? 8 : 15;
    if (doc->language != 0) {
        // The tab stops sent are four times the tab width, for example 16 for a width of 4.
        int stops = doc->tabWidth * 4;
        handleMessage(EM_SETTABSTOPS, 0, reinterpret_cast<LPARAM>(&stops));
        // Painting plain first clears the old colours before colorizeAll paints the new ones.
        paintPlain();
        colourAfresh(false);
    }
    drawView();
}
