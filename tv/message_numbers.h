// The numbers of the program's messaging (TMessageTarget::handleMessage), one
// list per number space, declared below every layer that speaks them. Numbers
// equal to the classic window and edit-control messages keep those names; the
// program's own are numbered from 2000 and from 10000 upwards. Each space is
// checked at compile time: no number in it is used twice.
#pragma once

#include "tv/number_space.h"

// Messages every layer uses: window life, text, commands and notifications,
// and the status line's parts.
#define PN_SHARED_MESSAGES(X)                                                                 \
    X(WM_CREATE, 1)                                                                           \
    X(WM_DESTROY, 2)                                                                          \
    X(WM_SIZE, 5)                                                                             \
    X(WM_SETTEXT, 12)                                                                         \
    X(WM_GETTEXT, 13)                                                                         \
    X(WM_GETTEXTLENGTH, 14)                                                                   \
    X(WM_CLOSE, 16)                                                                           \
    X(WM_ERASEBKGND, 20)                                                                      \
    X(WM_NOTIFY, 78)                                                                          \
    X(WM_COMMAND, 273)                                                                        \
    X(SB_SETTEXT, 1025)                                                                       \
    X(SB_SETPARTS, 1028)

// Messages the editor view answers, and the two it sends its window.
#define PN_EDITOR_MESSAGES(X)                                                                 \
    X(EM_GETSEL, 176)                                                                         \
    X(EM_SETSEL, 177)                                                                         \
    X(EM_GETRECT, 178)                                                                        \
    X(EM_SCROLLCARET, 183)                                                                    \
    X(EM_GETMODIFY, 184)                                                                      \
    X(EM_SETMODIFY, 185)                                                                      \
    X(EM_GETLINECOUNT, 186)                                                                   \
    X(EM_LINEINDEX, 187)                                                                      \
    X(EM_REPLACESEL, 194)                                                                     \
    X(EM_GETLINE, 196)                                                                        \
    X(EM_LIMITTEXT, 197)                                                                      \
    X(EM_CANUNDO, 198)                                                                        \
    X(EM_UNDO, 199)                                                                           \
    X(EM_LINEFROMCHAR, 201)                                                                   \
    X(EM_SETTABSTOPS, 203)                                                                    \
    X(EM_GETFIRSTVISIBLELINE, 206)                                                            \
    X(EM_SETREADONLY, 207)                                                                    \
    X(EM_SETMARGINS, 211)                                                                     \
    X(EM_POSFROMCHAR, 214)                                                                    \
    X(EM_CHARFROMPOS, 215)                                                                    \
    X(WM_CUT, 768)                                                                            \
    X(WM_COPY, 769)                                                                           \
    X(WM_PASTE, 770)                                                                          \
    X(WM_UNDO, 772)                                                                           \
    X(EM_EXGETSEL, 1076)                                                                      \
    X(EM_EXLINEFROMCHAR, 1078)                                                                \
    X(EM_EXSETSEL, 1079)                                                                      \
    X(EM_GETSELTEXT, 1086)                                                                    \
    X(EM_HIDESELECTION, 1087)                                                                 \
    X(EM_SETBKGNDCOLOR, 1091)                                                                 \
    X(EM_SETEVENTMASK, 1093)                                                                  \
    X(EM_CANREDO, 1109)                                                                       \
    X(EM_SHIFTPOSITIONS, 10000)                                                               \
    X(EN_LINESCHANGED, 10001)                                                                 \
    X(EN_STATUSCHANGED, 10002)                                                                \
    X(EM_REDOSTEP, 10003)                                                                     \
    X(EM_GETINSERTMODE, 10005)                                                                \
    X(EM_GETEDITVIEW, 10006)                                                                  \
    X(EM_APPLYSETTINGS, 10008)                                                                \
    X(EM_GETCURRENTWORD, 10009)                                                               \
    X(EM_GETWORDATPOINT, 10010)                                                               \
    X(EM_GETDOCLENGTH, 10011)                                                                 \
    X(EM_SETFIRSTVISIBLELINE, 10012)                                                          \
    X(EM_ISEDITVIEW, 10013)                                                                   \
    X(EM_SETLANGUAGE, 10014)                                                                  \
    X(EM_GETANCHORCOLUMN, 10015)                                                              \
    X(EM_GETREADONLY, 10016)                                                                  \
    X(EM_UPPERCASE, 10017)                                                                    \
    X(EM_INDENTBLOCK, 10018)                                                                  \
    X(EM_COMMENTBLOCK, 10019)                                                                 \
    X(EM_LOWERCASE, 10020)                                                                    \
    /* Reads a file straight into the cells (see loadTextFile): w = pointer to */             \
    /* a LoadResult that receives what was found, or 0; l = the path. */                      \
    /* Answers 1 when the file was read, 0 when it could not be. */                           \
    X(EM_LOADFILE, 10050)                                                                     \
    /* Replaces a span in one change (see replaceRange): w = pointer to two */                \
    /* ints {from, to}; l = pointer to a ReplacementText {text, length}. The */               \
    /* caret ends after the new text. Answers 1 when replaced, 0 when the */                  \
    /* text was left as it was. */                                                            \
    X(EM_REPLACERANGE, 10051)                                                                 \
    /* Answers the display column of the caret (as EM_GETANCHORCOLUMN does */                 \
    /* for the anchor): the status line follows the moving end of a selection. */             \
    X(EM_GETCARETCOLUMN, 10052)                                                               \
    /* Copies the characters of a span, for searching a large text a piece at */              \
    /* a time: w = pointer to two ints {from, to}, held within the text; l = a */              \
    /* buffer of to - from + 1 chars, which ends in a NUL. Answers the count. */               \
    X(EM_GETTEXTRANGE, 10060)

// Messages a document window answers.
#define PN_WINDOW_MESSAGES(X)                                                                 \
    X(DW_SETLINEDIGITS, 10021)                                                                \
    X(DW_RETITLE, 10025)                                                                      \
    X(DW_GETNAME, 10026)                                                                      \
    X(DW_GETPATH, 10027)                                                                      \
    /* Hands the find text to the colouring of every open window; lParam: */                  \
    /* a HighlightRequest (search/search_messages.h). */                                      \
    X(DW_PUBLISHHIGHLIGHT, 10028)

// Requests a window makes of the application.
#define PN_APPLICATION_MESSAGES(X)                                                            \
    /* wParam: share flag, lParam: OpenRequest *; answers the window or 0 */                  \
    X(AM_OPENWINDOW, 10100)                                                                   \
    /* lParam: the window that received the focus */                                          \
    X(AM_SETCURRENTWINDOW, 10101)                                                             \
    /* lParam: a window that was unregistered or destroyed */                                 \
    X(AM_WINDOWGONE, 10102)                                                                   \
    /* the recent files or the window list changed */                                         \
    X(AM_LISTSCHANGED, 10103)

enum : unsigned {
    PN_SHARED_MESSAGES(PN_ENUMERATOR)
    PN_EDITOR_MESSAGES(PN_ENUMERATOR)
    PN_WINDOW_MESSAGES(PN_ENUMERATOR)
    PN_APPLICATION_MESSAGES(PN_ENUMERATOR)
};
// One space: a window passes every message it does not answer on to its
// editor view, and the application sees the same numbers.
static_assert(numbersDistinct({PN_SHARED_MESSAGES(PN_NUMBER) PN_EDITOR_MESSAGES(PN_NUMBER)
                                   PN_WINDOW_MESSAGES(PN_NUMBER) PN_APPLICATION_MESSAGES(PN_NUMBER)}),
              "a message number is used twice");

// Window commands: the word parameter of WM_COMMAND sent to a window.
#define PN_WINDOW_COMMANDS(X)                                                                 \
    X(wcSave, 2000)                                                                           \
    X(wcSaveAs, 2001)                                                                         \
    X(wcIsFile, 2003)                                                                         \
    X(wcToEditor, 2004)                                                                       \
    X(wcNewView, 2005)                                                                        \
    X(wcAskGotoLine, 2006)                                                                    \
    X(wcGotoLine, 2007)                                                                       \
    /* refresh the status line and redraw the window */                                       \
    X(wcRefresh, 2008)                                                                        \
    X(wcQuerySave, 2009)                                                                      \
    X(wcClose, 2010)                                                                          \
    X(wcUndo, 2011)                                                                           \
    X(wcRedo, 2012)                                                                           \
    X(wcCut, 2013)                                                                            \
    X(wcCopy, 2014)                                                                           \
    X(wcPaste, 2015)                                                                          \
    X(wcSelectAll, 2016)                                                                      \
    X(wcFind, 2017)                                                                           \
    X(wcReplace, 2018)                                                                        \
    X(wcFindNext, 2019)                                                                       \
    X(wcToUpper, 2020)                                                                        \
    X(wcToLower, 2021)                                                                        \
    X(wcComment, 2022)                                                                        \
    X(wcUncomment, 2023)                                                                      \
    X(wcIndent, 2024)                                                                         \
    X(wcOutdent, 2025)

// The editor view's notifications to its window, in the word parameter of
// WM_COMMAND beside the window commands.
#define PN_EDITOR_NOTIFICATIONS(X)                                                            \
    X(EN_KILLFOCUS, 512)                                                                      \
    X(EN_UPDATE, 1024)                                                                        \
    X(EN_VIEWFOCUSED, 10022)                                                                  \
    X(EN_VIEWCLICKED, 10023)                                                                  \
    X(EN_TEXTCHANGED, 10024)

// The tab bar's notifications, the code of a WM_NOTIFY record sent to the
// application.
#define PN_TAB_BAR_NOTIFICATIONS(X)                                                           \
    X(TBN_SELECTWINDOW, 2100)                                                                 \
    X(TBN_CLOSEWINDOW, 2101)

enum : unsigned {
    PN_WINDOW_COMMANDS(PN_ENUMERATOR)
    PN_EDITOR_NOTIFICATIONS(PN_ENUMERATOR)
    PN_TAB_BAR_NOTIFICATIONS(PN_ENUMERATOR)
};
// A window reads commands and notifications from the same word.
static_assert(numbersDistinct({PN_WINDOW_COMMANDS(PN_NUMBER) PN_EDITOR_NOTIFICATIONS(PN_NUMBER)}),
              "a window command number is used twice");
static_assert(numbersDistinct({PN_EDITOR_NOTIFICATIONS(PN_NUMBER) PN_TAB_BAR_NOTIFICATIONS(PN_NUMBER)}),
              "a notification code is used twice");

// Messages to the tab bar (the word parameter is the text or flag, the
// pointer parameter the window).
#define PN_TAB_BAR_MESSAGES(X)                                                                \
    X(TBM_ADDTAB, 2000)                                                                       \
    X(TBM_REMOVETAB, 2001)                                                                    \
    X(TBM_SELECTTAB, 2003)                                                                    \
    X(TBM_SETTABTEXT, 2005)                                                                   \
    X(TBM_SETMODIFIED, 2006)

enum : unsigned { PN_TAB_BAR_MESSAGES(PN_ENUMERATOR) };
static_assert(numbersDistinct({PN_TAB_BAR_MESSAGES(PN_NUMBER)}), "a tab bar message number is used twice");
