// When the program is killed or crashes, the text of every modified document
// is written beside its file ("<path>.save") or, untitled, to
// "pennix.<n>.save" in the current directory (the home directory when that
// cannot be written). An existing name is never overwritten: ".1", ".2" ...
// are added. Everything runs inside the signal handler, so only
// async-signal-safe calls are used and nothing is allocated.
#pragma once

#include <string>
#include <vector>

// Installs the handler hooks and notes the home directory, the fallback
// place for untitled documents.
void armEmergencySave();

// Writes the copies (the handler's first step); answers how many were written.
int emergencySave();
// One line per copy on standard error (the handler's last step).
void reportEmergencyCopies();
// The names of the copies written by the last emergencySave.
std::vector<std::string> emergencyCopyNames();

// Copies an earlier run left beside the file at path ("<path>.save", "<path>.save.1" ...).
std::vector<std::string> emergencyCopiesOf(const std::string &path);
