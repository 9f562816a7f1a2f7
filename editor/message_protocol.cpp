// The messages the editor view answers. Whatever is sent, positions stay
// within the text and buffers are only written where the sender said.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editor/block_commands.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/replace_range.h"
#include "editor/text_changes.h"
#include "editor/text_loading.h"
#include "editor/undo_ring.h"
#include "editor/view_colouring.h"
#include "syntax/keywords.h"

namespace {
// Characters of a line that wordAt copies into its stack buffer, which holds one more for the NUL;
// an offset past this many characters into its line yields no word.
constexpr int wordLineLimit = 1000;  // characters of a line looked at for a word
// A selection shorter than this is answered as the word itself; an empty one, or one this long or
// longer, falls back to the word around the offset.
constexpr int wordSelectionLimit = 511;

// Goes through the signed LPARAM so a negative int sent in wParam, such as the -1 EM_SETSEL takes,
// reads back as the same negative int.
int asInt(WPARAM w) { return static_cast<int>(static_cast<LPARAM>(w)); }

// NUL counts as a gap because wordAt may look at the terminator it writes at the line's end, and
// must step back from it onto the last word.
bool isWordGap(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == 0; }
// EM_GETTEXTRANGE: the characters of {from, to}, held within the text, and a NUL.
LRESULT textRange(const EditDocument *doc, WPARAM span, LPARAM buffer) {
    const auto *fromTo = reinterpret_cast<const int *>(span);
    auto *out = reinterpret_cast<char *>(buffer);
    if (fromTo == nullptr || out == nullptr)
        return 0;
    // The end is held at or after the start, so a reversed pair such as {5, 2} becomes {5, 5} and
    // copies nothing but the NUL.
    const int from = std::clamp(fromTo[0], 0, doc->length);
    const int to = std::clamp(fromTo[1], from, doc->length);
    if (doc->text != nullptr)
        copyCharacters(doc->text + from, to - from, out);
    // With no text only the NUL is written, at out[0], and 0 is returned.
    out[doc->text != nullptr ? to - from : 0] = 0;
    return doc->text != nullptr ? to - from : 0;
}
}  // namespace

// A line feed ends a line, and text that does not end with one has one more line after the last
// feed: "a\nb" has 1 feed and 2 lines, "a\n" has 1, and empty text has 1.
int EDITDATA::lineCount() const {
    const EditDocument *doc = document;
    if (doc == nullptr || doc->text == nullptr)
        return 0;
    int count = doc->lineFeeds;
    if (doc->length == 0 || doc->text[doc->length - 1].ch != '\n')
        ++count;
    return count;
}

void EDITDATA::resetScrollLimits() {
    EditDocument *doc = document;
    if (doc == nullptr || doc->text == nullptr)
        return;
    // The bars reach the end of the longest line and the last line the caret
    // can stand on, no further. A bar that the new limit moves must not
    // scroll the view.
    ownBarChange = true;
    // The width gets one more column so the caret can stand after the last character of the widest
    // line; widestLine may measure every line when nothing kept gives the width.
    setLimit(widestLine(doc) + 1, doc->lineFeeds + 1);
    ownBarChange = false;
    // Runs only after ownBarChange is cleared, so the bars are set to follow the view as a change
    // of the view's own.
    barsFollowView();
}

void EDITDATA::setSelection(int newAnchor, int newCaret) {
    int length = document->length;
    // The pair (0, -1) selects all text, with the caret at the end; an anchor of -1 collapses the
    // selection onto the anchor; any other pair is clamped into 0..length.
    if (newAnchor == 0 && newCaret == -1) {
        anchor = 0;
        caret = length;
    } else if (newAnchor == -1) {
        caret = anchor;
    } else {
        anchor = std::clamp(newAnchor, 0, length);
        caret = std::clamp(newCaret, 0, length);
    }
    // While the selection is hidden, setting it neither scrolls to the caret nor redraws.
    if (!document->hideSelection) {
        scrollCaret(false);
        drawView();
    }
}

void EDITDATA::setFirstVisibleLine(int line) {
    // The end of a text without a final line end is inside its last line.
    topOffset = lineStartOf(document, offsetOfLine(document, line));
    drawView();
}

LRESULT EDITDATA::getLine(int line, char *buffer) {
    EditDocument *doc = document;
    if (buffer == nullptr || doc->text == nullptr)
        return 0;
    // The first two bytes of the buffer carry its capacity as a 16-bit count; memcpy reads them
    // without depending on the buffer's alignment, and the copied line then overwrites them.
    int16_t capacity;
    std::memcpy(&capacity, buffer, sizeof capacity);
    int p = offsetOfLine(doc, std::max(line, 0));
    // A line that starts at or past the end of the text, such as the empty line after a final line
    // feed, gives 0 characters.
    if (p >= doc->length || capacity < 1)
        return 0;
    int n = 0;
    // Copies at most capacity characters and stops before the line feed, which is never copied.
    for (; n < capacity && p < doc->length && doc->text[p].ch != '\n'; ++n, ++p)
        buffer[n] = static_cast<char>(doc->text[p].ch);
    buffer[n] = 0;
    return n;
}

void EDITDATA::selectedText(char *buffer) const {
    // The order of anchor and caret does not matter; with an empty selection the buffer is left
    // untouched.
    int lo = std::min(anchor, caret), hi = std::max(anchor, caret);
    if (buffer == nullptr || lo == hi)
        return;
    copyCharacters(document->text + lo, hi - lo, buffer);
    buffer[hi - lo] = 0;
}

// The selection, or the word of the line at offset that ends at or holds it.
LRESULT EDITDATA::wordAt(int offset, char *out) {
    EditDocument *doc = document;
    if (out == nullptr || doc->text == nullptr)
        return 0;
    // Emptied first so that the early return for an offset past the copied part leaves an empty
    // string.
    out[0] = 0;
    offset = std::clamp(offset, 0, doc->length);
    int start = lineStartOf(doc, offset);
    char line[wordLineLimit + 1];
    int n = 0;
    for (int p = start; n < wordLineLimit && p < doc->length && doc->text[p].ch != '\n'; ++p)
        line[n++] = static_cast<char>(doc->text[p].ch);
    line[n] = 0;
    int k = offset - start;
    if (k > n)
        return 0;
    // A short selection wins even when the offset lies elsewhere; it is only taken after the line
    // has been read and the offset found inside it.
    int selection = std::abs(caret - anchor);
    if (selection != 0 && selection < wordSelectionLimit) {
        selectedText(out);
        return 1;
    }
    // Steps back over gaps so an offset just after a word picks that word: in "ab  " at offset 4,
    // k goes 4, 3, 2 and stops at 1 on 'b', giving from 0 and to 2, so "ab".
    while (k > 0 && isWordGap(static_cast<unsigned char>(line[k])))
        --k;
    int from = k, to = k;
    // If k rests on a character that is neither a gap nor a word character, such as '(', both
    // bounds stay at k and the answer is an empty string, still returning 1.
    while (from > 0 && isWordChar(static_cast<unsigned char>(line[from - 1])))
        --from;
    while (to < n && isWordChar(static_cast<unsigned char>(line[to])))
        ++to;
    std::memcpy(out, line + from, static_cast<size_t>(to - from));
    out[to - from] = 0;
    return 1;
}

LRESULT EDITDATA::handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    // Only WM_CREATE is answered without a document.
    if (document == nullptr && msg != WM_CREATE)
        return 0;  // a view whose document is gone answers nothing
    switch (msg) {
    case WM_CREATE: create(reinterpret_cast<EDITDATA *>(lParam)); return 0;
    case WM_DESTROY:
        // The flag is set before destroyView runs.
        destroyed = true;
        destroyView();
        return 0;
    case WM_SIZE: drawView(); return 0;
    case WM_ERASEBKGND:
    case EM_LIMITTEXT:
    case EM_SETEVENTMASK: return 0;
    // Answers with the view object's own address.
    case EM_GETEDITVIEW: return reinterpret_cast<LRESULT>(this);
    case EM_ISEDITVIEW: return 1;
    case EM_SHIFTPOSITIONS: shiftPositions(asInt(wParam), static_cast<int>(lParam)); return 0;
    default: return answerTextMessage(msg, wParam, lParam);
    }
}

// Text, lines and selection.
LRESULT EDITDATA::answerTextMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    EditDocument *doc = document;
    switch (msg) {
    case WM_SETTEXT: setText(wParam != 0, reinterpret_cast<const char *>(lParam)); return 0;
    case WM_GETTEXT: return getText(wParam, reinterpret_cast<char *>(lParam));
    case EM_LOADFILE: {
        LoadResult result = loadFile(reinterpret_cast<const char *>(lParam));
        // wParam, when given, points to where the full load result is stored; the return value is
        // 1 only when the file was loaded.
        if (wParam != 0)
            *reinterpret_cast<LoadResult *>(wParam) = result;
        return result.status == LoadResult::loaded ? 1 : 0;
    }
    // One more than the length, counting room for the NUL.
    case WM_GETTEXTLENGTH: return doc->length + 1;
    case EM_GETDOCLENGTH: return doc->length;
    case EM_GETLINECOUNT:
        // Asking for the line count also resets the scroll limits.
        resetScrollLimits();
        return lineCount();
    case EM_LINEINDEX: return offsetOfLine(doc, asInt(wParam));
    case EM_GETLINE: return getLine(asInt(wParam), reinterpret_cast<char *>(lParam));
    // Negative offsets are taken as 0; EM_EXLINEFROMCHAR reads its offset from lParam instead of
    // wParam.
    case EM_LINEFROMCHAR: return lineOfOffset(doc, std::max(asInt(wParam), 0));
    case EM_EXLINEFROMCHAR: return lineOfOffset(doc, std::max(static_cast<int>(lParam), 0));
    case EM_GETFIRSTVISIBLELINE: return lineOfOffset(doc, topOffset);
    case EM_SETFIRSTVISIBLELINE: setFirstVisibleLine(asInt(wParam)); return 0;
    // Anchor and caret are returned as they stand, not ordered, each only where a pointer is
    // given.
    case EM_GETSEL:
        if (wParam != 0)
            *reinterpret_cast<int *>(wParam) = anchor;
        if (lParam != 0)
            *reinterpret_cast<int *>(lParam) = caret;
        return 0;
    case EM_SETSEL: setSelection(asInt(wParam), static_cast<int>(lParam)); return 0;
    case EM_EXGETSEL:
        if (lParam != 0) {
            reinterpret_cast<int *>(lParam)[0] = anchor;
            reinterpret_cast<int *>(lParam)[1] = caret;
        }
        return 0;
    case EM_EXSETSEL:
        if (lParam != 0)
            setSelection(reinterpret_cast<const int *>(lParam)[0], reinterpret_cast<const int *>(lParam)[1]);
        return 0;
    case EM_GETSELTEXT: selectedText(reinterpret_cast<char *>(lParam)); return 0;
    case EM_HIDESELECTION:
        // Only the low byte of wParam is kept.
        doc->hideSelection = static_cast<unsigned char>(wParam & 0xFF);
        // A redraw is needed only when a selection is showing.
        if (anchor != caret)
            drawView();
        return 0;
    case EM_GETCURRENTWORD: return wordAt(anchor, reinterpret_cast<char *>(lParam));
    case EM_GETWORDATPOINT:
        if (wParam == 0)
            return 0;
        return wordAt(charFromPos(*reinterpret_cast<const TPoint *>(wParam)), reinterpret_cast<char *>(lParam));
    default: return answerMessage(msg, wParam, lParam);
    }
}

// Modes, display, editing commands.
LRESULT EDITDATA::answerMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    EditDocument *doc = document;
    switch (msg) {
    case EM_GETMODIFY: return doc->modified;
    case EM_SETMODIFY:
        doc->modified = static_cast<unsigned char>(wParam & 0xFF);
        markHistoryModified(doc);
        return 0;
    case EM_GETINSERTMODE: return doc->insertMode;
    case EM_GETREADONLY: return doc->readOnly;
    case EM_SETREADONLY:
        doc->readOnly = wParam != 0;
        applySettings();
        return 1;
    case EM_SETBKGNDCOLOR:
        // Keeps the colour number within 0..15.
        doc->background = static_cast<int>(lParam) & 15;
        drawView();
        return 0;
    case EM_SETLANGUAGE: setLanguage(static_cast<int>(lParam)); return 0;
    case EM_APPLYSETTINGS: applySettings(); return 0;
    case EM_SETTABSTOPS:
        if (lParam != 0)
            doc->tabWidth = std::max(1, *reinterpret_cast<const int *>(lParam) / 4);
        lineWidthsChanged(doc);
        drawView();
        return 0;
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<TRect *>(lParam) = TRect(doc->leftMargin, 0, size.x, size.y);
        return 0;
    // Only the low 16 bits of lParam are kept as the left margin.
    case EM_SETMARGINS: doc->leftMargin = static_cast<int>(lParam & 0xFFFF); return 0;
    case EM_POSFROMCHAR:
        if (wParam != 0)
            posFromChar(static_cast<int>(lParam), *reinterpret_cast<TPoint *>(wParam));
        return 0;
    case EM_CHARFROMPOS: return lParam != 0 ? charFromPos(*reinterpret_cast<const TPoint *>(lParam)) : 0;
    case EM_SCROLLCARET: scrollCaret(lParam != 0); return 0;
    case EM_GETANCHORCOLUMN: return columnOf(anchor);
    case EM_GETCARETCOLUMN: return columnOf(caret);
    default: return answerEditMessage(msg, wParam, lParam);
    }
}

// Changes of the text and its history. A read-only document is changed by
// none of them but the replacement the search asks for. The commands the
// menu sends tell the window at once, so its status line never lags.
LRESULT EDITDATA::answerEditMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    EditDocument *doc = document;
    switch (msg) {
    case EM_REPLACESEL:
        if (lParam != 0) {
            const char *string = reinterpret_cast<const char *>(lParam);
            insertText(string, static_cast<int>(std::strlen(string)));
        }
        return 0;
    case EM_REPLACERANGE: return replaceRange(this, wParam, lParam);
    case EM_GETTEXTRANGE: return textRange(document, wParam, lParam);
    case WM_COPY: copySelection(); return 0;
    case EM_CANUNDO: return canUndo(doc) ? 1 : 0;
    case EM_CANREDO: return canRedo(doc) ? 1 : 0;
    default: break;
    }
    // Messages that are not menu commands return 0 with no notice; a command notifies the owner
    // even when the document was read-only and nothing changed.
    if (!runEditCommand(msg, lParam))
        return 0;
    notifyOwner(EN_STATUSCHANGED, 0, 0);
    return 0;
}

// The editing commands of the menu; false for any other message.
bool EDITDATA::runEditCommand(unsigned msg, LPARAM lParam) {
    EditDocument *doc = document;
    const bool writable = !doc->readOnly;
    switch (msg) {
    case WM_CUT:
        if (writable)
            cutSelection();
        return true;
    case WM_PASTE:
        if (writable)
            pasteClipboard();
        // After a paste the selecting state is cleared and the column remembered, whether or not
        // the paste ran.
        doc->selecting = 0;
        rememberColumn();
        return true;
    case EM_UNDO:
    case WM_UNDO:
        if (writable)
            replayHistory(true);
        return true;
    case EM_REDOSTEP:
        if (writable)
            replayHistory(false);
        return true;
    case EM_UPPERCASE:
    case EM_LOWERCASE:
        if (writable)
            changeCase(msg == EM_UPPERCASE);
        return true;
    case EM_INDENTBLOCK:
        if (writable)
            indentBlock(this, lParam != 0);
        return true;
    case EM_COMMENTBLOCK:
        if (writable)
            commentBlock(this, lParam != 0);
        return true;
    default: return false;
    }
}
