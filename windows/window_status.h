// What a document window shows of its state: the status line's parts, its
// title with the modified mark, and the width of its line-number pane.
#pragma once

#include <string>

class DWINFO;

// The title and the line-number pane of the window, and the six status
// parts when it is the current window (the status line shows no other).
void updateStatus(DWINFO *window);
// Parts 1 to 4 of the status line become blank when the window is the
// current one; the mode and state parts stay.
void blankStatus(const DWINFO *window);
// The title (the file's name relative to the current directory, the view
// number, " *" when modified) and the tab's modified mark.
void updateTitle(DWINFO *window);
// path relative to the directory part of base, or path itself when the two
// share no more than the root or path is not absolute.
std::string relativeName(const std::string &path, const std::string &base);
// path as the user sees it from the current directory.
std::string nameFromHere(const std::string &path);
// Decimal digits of n, at most 8.
int lineDigits(int n);
