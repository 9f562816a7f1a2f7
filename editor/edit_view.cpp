// The editor view: construction, the message dispatch and drawing.
#include <algorithm>
#include <cstring>

#include "editor/edit_document.h"
#include "editor/messages.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"

namespace {
const TPalette editorPalette("\x06\x07", 2);
}

EDITDATA::EDITDATA(const TRect &bounds, TScrollBar *aHScrollBar, TScrollBar *aVScrollBar, EDITDATA *sibling)
    : TScroller(bounds, aHScrollBar, aVScrollBar), hBar(aHScrollBar), vBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evMouseUp | evMouseMove;
    handleMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(sibling));
}

EDITDATA::~EDITDATA() {
    if (!destroyed)
        handleMessage(WM_DESTROY, 0, 0);
}

void EDITDATA::shutDown() {
    hBar = vBar = nullptr;
    TScroller::shutDown();
}

void EDITDATA::changeBounds(const TRect &bounds) { TScroller::changeBounds(bounds); }

const TPalette &EDITDATA::getPalette() const { return editorPalette; }

void EDITDATA::setState(ushort aState, bool enable) { TScroller::setState(aState, enable); }

void EDITDATA::scrollDraw() { TScroller::scrollDraw(); }

void EDITDATA::handleEvent(TEvent &event) { TScroller::handleEvent(event); }

LRESULT EDITDATA::notifyOwner(unsigned msg, WPARAM wParam, LPARAM lParam) {
    return ownerWindow != nullptr ? ownerWindow->handleMessage(msg, wParam, lParam) : 0;
}

int EDITDATA::lineCount() {
    EditDocument *doc = document;
    if (doc == nullptr || doc->text == nullptr)
        return 0;
    int count = 0;
    for (int i = 0; i < doc->length; ++i)
        if (doc->text[i].ch == '\n')
            ++count;
    if (doc->length == 0 || doc->text[doc->length - 1].ch != '\n')
        ++count;
    setLimit(limit.x, count - 1);
    return count;
}

LRESULT EDITDATA::handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        create(reinterpret_cast<EDITDATA *>(lParam));
        return 0;
    case WM_DESTROY:
        destroyed = true;
        destroyView();
        return 0;
    case WM_SIZE:
        drawView();
        return 0;
    case WM_SETTEXT:
        setText(wParam != 0, reinterpret_cast<const char *>(lParam));
        return 0;
    case WM_GETTEXT:
        return getText(wParam, reinterpret_cast<char *>(lParam));
    case WM_GETTEXTLENGTH:
        return document->length + 1;
    case EM_GETDOCLENGTH:
        return document->length;
    case EM_SHIFTPOSITIONS:
        shiftPositions(static_cast<int>(static_cast<LPARAM>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_GETLINECOUNT:
        return lineCount();
    case EM_GETMODIFY:
        return document->modified;
    case EM_SETMODIFY:
        document->modified = static_cast<unsigned char>(wParam & 0xFF);
        return 0;
    case EM_GETEDITVIEW:
        return reinterpret_cast<LRESULT>(this);
    case EM_ISEDITVIEW:
        return 1;
    case EM_GETINSERTMODE:
        return document->insertMode;
    case EM_GETREADONLY:
        return document->readOnly;
    case EM_SETBKGNDCOLOR:
        document->background = static_cast<int>(lParam);
        drawView();
        return 0;
    case EM_SETLANGUAGE:
        setLanguage(static_cast<int>(lParam));
        return 0;
    case EM_APPLYSETTINGS:
        applySettings();
        return 0;
    case EM_SETREADONLY:
        document->readOnly = wParam != 0;
        applySettings();
        return 1;
    case EM_SETTABSTOPS:
        if (lParam != 0)
            document->tabWidth = std::max(1, *reinterpret_cast<const int *>(lParam) / 4);
        drawView();
        return 0;
    case EM_GETSEL:
        if (wParam != 0)
            *reinterpret_cast<int *>(wParam) = anchor;
        if (lParam != 0)
            *reinterpret_cast<int *>(lParam) = caret;
        return 0;
    default:
        return answerPositionMessage(this, msg, wParam, lParam);
    }
}

void EDITDATA::paintPlain() {
    if (document->text != nullptr)
        paintCells(document->text, 0, document->length, document->plainColour());
}

void EDITDATA::setLanguage(int language) {
    document->language = static_cast<unsigned char>(language);
    if (language != 0 && getBoolSetting("COLORIZE")) {
        colorizeAll(this, false);
    } else {
        paintPlain();
        drawView();
    }
}

void EDITDATA::applySettings() {
    EditDocument *doc = document;
    if (doc->language != 0)
        handleMessage(EM_SETBKGNDCOLOR, 0, doc->readOnly ? 8 : 15);
    doc->background = doc->readOnly ? 8 : 15;
    if (doc->language != 0) {
        int stops = doc->tabWidth * 4;
        handleMessage(EM_SETTABSTOPS, 0, reinterpret_cast<LPARAM>(&stops));
        paintPlain();
        colorizeAll(this, false);
    }
    drawView();
}

void EDITDATA::draw() {
    EditDocument *doc = document;
    uchar plain = doc != nullptr ? doc->plainColour() : getColor(1);
    int tab = doc != nullptr ? std::max(1, doc->tabWidth) : 4;
    int offset = topOffset;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', plain, size.x);
        if (doc != nullptr && doc->text != nullptr && offset <= doc->length) {
            int column = 0;
            while (offset < doc->length && doc->text[offset].ch != '\n') {
                const TextCell &c = doc->text[offset];
                int width = c.ch == '\t' ? tab - column % tab : 1;
                for (int k = 0; k < width; ++k, ++column) {
                    int x = column - leftColumn;
                    if (x >= 0 && x < size.x) {
                        b.putChar(x, c.ch == '\t' ? ' ' : static_cast<char>(c.ch));
                        b.putAttribute(x, c.colour);
                    }
                }
                ++offset;
            }
            ++offset;  // past the line feed (or the terminator, which ends the text)
        }
        writeLine(0, y, size.x, 1, b);
    }
}
