// The messages the search commands send to a document window and to its
// editor view. The search layer lies below both, so it names the numbers it
// speaks here; the layers above check them against their own.
#pragma once

#include "tv/message_target.h"

namespace searchmsg {

// Editor view messages.
inline constexpr unsigned emSetSel = 177;          // EM_SETSEL
inline constexpr unsigned emScrollCaret = 183;     // EM_SCROLLCARET
inline constexpr unsigned emReplaceSel = 194;      // EM_REPLACESEL
inline constexpr unsigned emExGetSel = 1076;       // EM_EXGETSEL
inline constexpr unsigned emExSetSel = 1079;       // EM_EXSETSEL
inline constexpr unsigned emHideSelection = 1087;  // EM_HIDESELECTION
inline constexpr unsigned wmUndo = 772;            // WM_UNDO
// Replaces a span of the text in one change. wParam: pointer to two ints
// {from, to}, the span; lParam: pointer to a ReplacementText. The caret ends
// after the new text. Answers 1 when replaced, 0 when nothing changed.
inline constexpr unsigned emReplaceRange = 10051;  // EM_REPLACERANGE
// Copies the characters of a span. wParam: pointer to two ints {from, to},
// held within the text; lParam: a buffer of to - from + 1 chars, which ends
// in a NUL. Answers the count copied.
inline constexpr unsigned emGetTextRange = 10060;  // EM_GETTEXTRANGE

// Window command (the word parameter of WM_COMMAND): refresh the status line
// and redraw the window.
inline constexpr unsigned wcRefresh = 2008;
// Window message: hand the find text to the colouring of every open window.
// lParam: pointer to a HighlightRequest.
inline constexpr unsigned dwPublishHighlight = 10028;

}  // namespace searchmsg

// The text EM_REPLACERANGE puts in place of its span.
struct ReplacementText {
    const char *text;
    int length;
};

// What the colouring highlights: occurrences of text as plain text, with
// letter case compared when matchCase is nonzero and only whole words when
// wholeWord is nonzero.
struct HighlightRequest {
    const char *text;
    int wholeWord;
    int matchCase;
};
