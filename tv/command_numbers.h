// Every command number of the program, in one space: a command event goes to
// whichever view takes it, so no two commands may share a number. Framework,
// dialog and menu commands alike are listed here, below every layer that
// sends or answers them; the check at the end refuses a number used twice.
#pragma once

#include "tv/number_space.h"

// Framework commands.
#define PN_FRAMEWORK_COMMANDS(X)                                                              \
    X(cmValid, 0)                                                                             \
    X(cmQuit, 1)                                                                              \
    X(cmError, 2)                                                                             \
    X(cmMenu, 3)                                                                              \
    X(cmClose, 4)                                                                             \
    X(cmZoom, 5)                                                                              \
    X(cmResize, 6)                                                                            \
    X(cmNext, 7)                                                                              \
    X(cmPrev, 8)                                                                              \
    X(cmHelp, 9)                                                                              \
    X(cmOK, 10)                                                                               \
    X(cmCancel, 11)                                                                           \
    X(cmYes, 12)                                                                              \
    X(cmNo, 13)                                                                               \
    X(cmDefault, 14)                                                                          \
    X(cmCut, 20)                                                                              \
    X(cmCopy, 21)                                                                             \
    X(cmPaste, 22)                                                                            \
    X(cmUndo, 23)                                                                             \
    X(cmClear, 24)                                                                            \
    X(cmTile, 25)                                                                             \
    X(cmCascade, 26)                                                                          \
    X(cmReceivedFocus, 50)                                                                    \
    X(cmReleasedFocus, 51)                                                                    \
    X(cmCommandSetChanged, 52)                                                                \
    X(cmScrollBarChanged, 53)                                                                 \
    X(cmScrollBarClicked, 54)                                                                 \
    X(cmSelectWindowNum, 55)                                                                  \
    X(cmListItemSelected, 56)                                                                 \
    X(cmScreenChanged, 58)                                                                    \
    X(cmRecordHistory, 60)                                                                    \
    X(cmGrabDefault, 61)                                                                      \
    X(cmReleaseDefault, 62)                                                                   \
    /* bracketed paste: TEvent::text (and message.infoPtr) holds the text */                  \
    X(cmPasteText, 63)                                                                        \
    /* broadcast while no input waits: a view with work to do ahead does one */                \
    /* short piece of it and clears the event; the loop asks again until none does */          \
    X(cmIdleWork, 64)

// The file dialog's commands (its OK command is cmFileOpen, below).
#define PN_FILE_DIALOG_COMMANDS(X)                                                            \
    /* broadcast, infoPtr: the focused TSearchRec */                                          \
    X(cmFileFocused, 102)                                                                     \
    X(cmFileDoubleClicked, 103)                                                               \
    X(cmFileReplace, 104)                                                                     \
    X(cmFileClear, 105)

// The Find and Replace dialogs' buttons (Replace All is cmReplaceAllButton, below).
#define PN_SEARCH_DIALOG_COMMANDS(X)                                                          \
    X(cmFindNextButton, 82)                                                                   \
    X(cmReplaceButton, 83)

// The application's menu commands.
#define PN_MENU_COMMANDS(X)                                                                   \
    X(cmNewFile, 1000)                                                                        \
    X(cmOpenFile, 1001)                                                                       \
    X(cmSaveFile, 1002)                                                                       \
    X(cmSaveFileAs, 1003)                                                                     \
    X(cmCloseFile, 1004)                                                                      \
    X(cmPrint, 1005)                                                                          \
    X(cmPrinterSetup, 1006)                                                                   \
    X(cmDos, 1007)                                                                            \
    X(cmEditUndo, 1020)                                                                       \
    X(cmEditCut, 1021)                                                                        \
    X(cmEditCopy, 1022)                                                                       \
    X(cmEditPaste, 1023)                                                                      \
    X(cmToUpper, 1024)                                                                        \
    X(cmToLower, 1025)                                                                        \
    X(cmIndentSelection, 1026)                                                                \
    X(cmOutdentSelection, 1027)                                                               \
    X(cmCommentSelection, 1028)                                                               \
    X(cmUncommentSelection, 1029)                                                             \
    X(cmSearchFind, 1030)                                                                     \
    X(cmSearchReplace, 1031)                                                                  \
    X(cmFindNext, 1032)                                                                       \
    X(cmGotoLine, 1033)                                                                       \
    X(cmOptions, 1040)                                                                        \
    X(cmCloseAllWindows, 1050)                                                                \
    X(cmNewView, 1051)                                                                        \
    X(cmMoreWindows, 1052)                                                                    \
    X(cmAbout, 1060)                                                                          \
    X(cmHelpKeys, 1061)                                                                       \
    /* no menu item or key issues it; the dispatcher answers it with a redo step */           \
    X(cmEditRedo, 2012)

enum : unsigned short {
    PN_FRAMEWORK_COMMANDS(PN_ENUMERATOR)
    PN_FILE_DIALOG_COMMANDS(PN_ENUMERATOR)
    PN_SEARCH_DIALOG_COMMANDS(PN_ENUMERATOR)
    PN_MENU_COMMANDS(PN_ENUMERATOR)
    // The Reopen and Window menus: the entry's index is added to the base.
    cmReopenBase = 400,
    cmWindowBase = 500,
    // Two dialog buttons carry the number of a menu command on purpose: their
    // dialogs run modally, so while they are up no menu command can reach
    // them, and the numbers are the ones the dialogs have always ended with.
    cmFileOpen = cmOpenFile,             // the file dialog's OK
    cmReplaceAllButton = cmSearchReplace,  // the Replace dialog's "Replace All"
};

inline constexpr unsigned reopenEntries = 5;    // cmReopenBase + 0 … 4
inline constexpr unsigned windowEntries = 100;  // cmWindowBase + 0 … 99

static_assert(numbersDistinct({PN_FRAMEWORK_COMMANDS(PN_NUMBER) PN_FILE_DIALOG_COMMANDS(PN_NUMBER)
                                   PN_SEARCH_DIALOG_COMMANDS(PN_NUMBER) PN_MENU_COMMANDS(PN_NUMBER)},
                              {{cmReopenBase, reopenEntries}, {cmWindowBase, windowEntries}}),
              "a command number is used twice");
