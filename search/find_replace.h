// The Find, Replace and Find Next commands: the find and replace texts and
// options all windows share, the search state each document window keeps,
// the Find dialog, the Replace dialog that stays open while its buttons act,
// Replace All, and handing the find text to the colouring.
#pragma once

#include <cstdint>

#include "search/search_steps.h"
#include "tv/dialog.h"

inline constexpr int findTextSize = 100;  // 99 characters and a NUL

// The find and replace texts and options: one for the program, kept for the
// whole run by whoever runs the commands (the application), and shared by
// every window.
struct SearchState {
    char findText[findTextSize] = {};
    char replaceText[findTextSize] = {};
    std::uint16_t findOptions = 0;     // 1 Case Sensitive, 2 Whole Word, 4 Search Up
    std::uint16_t findMode = 0;        // 0 Normal, 1 Wildcard, 2 Regexp
    std::uint16_t replaceOptions = 0;  // 1 Case Sensitive, 2 Whole Word
    std::uint16_t replaceMode = 0;
    int searchFlags = 0;
    int replacedCount = 0;  // replacements made by the last replace operation
};

// The search flags of a dialog's options and mode.
int deriveSearchFlags(std::uint16_t options, std::uint16_t mode);

// The search state a document window holds, and the window it belongs to.
struct WindowSearch {
    // The program's texts and options; without them the commands do nothing.
    SearchState *shared = nullptr;
    SearchTarget target;
    Selection searchOrigin;         // the selection when the search was last reset
    SearchRange searchRange{0, 0};  // what is still to be searched
    int lastWasFind = 1;            // 0 after a Replace All
    int emptyFoundAt = -1;          // where the last find selected an empty occurrence
};

// The commands the window runs for wcFind, wcReplace and wcFindNext.
void findCommand(WindowSearch &window);
void replaceCommand(WindowSearch &window);
void searchAgain(WindowSearch &window);
// Starts the search afresh from the editor's selection (not while a search
// step is changing the text).
void resetSearch(WindowSearch &window);

void findNext(WindowSearch &window);
void replaceNext(WindowSearch &window);
// Asks the window to have every open window highlight text.
void publishHighlight(WindowSearch &window, const char *text, int wholeWord, int matchCase);

// The record of the Find dialog.
struct FindRecord {
    char find[findTextSize];
    std::uint16_t options;
    std::uint16_t mode;
};

// The record of the Replace dialog.
struct ReplaceRecord {
    char find[findTextSize];
    char replace[findTextSize];
    std::uint16_t options;
    std::uint16_t mode;
};

TDialog *makeFindDialog();

// The Replace dialog: its buttons act on the window and it stays open until
// Close.
class ReplaceDialog : public TDialog {
public:
    explicit ReplaceDialog(WindowSearch &aWindow);
    void handleEvent(TEvent &event) override;

    WindowSearch &window;
};

// Takes the Replace dialog's texts and options as the ones to search with.
void applyReplaceDialog(ReplaceDialog &dialog);
