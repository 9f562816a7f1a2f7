// When the program is killed or crashes, the text of every modified document
// is written beside its file ("<path>.save") or, untitled, to
// "pennix.<n>.save" in the current directory. Where that place refuses the
// copy, it goes to the fallback folder ($XDG_STATE_HOME/pennix, by default
// ~/.local/state/pennix, made as needed) as "<name>@<folder>.save", the
// folder's slashes written as '%'. An existing name is never overwritten:
// ".1", ".2" ... are added. A copy is written under a ".part" name and takes
// its own name only once it is whole, so a copy that bears its name is
// complete; one that could not be written whole is removed. Everything runs
// inside the signal handler, so only async-signal-safe calls are used and
// nothing is allocated.
#pragma once

#include <string>
#include <vector>

// Installs the handler hooks and notes the fallback folder (read from the
// environment now, as the handler cannot).
void armEmergencySave();

// Writes the copies (the handler's first step); answers how many were written.
int emergencySave();
// One line per copy written and per copy that failed, on standard error
// (the handler's last step).
void reportEmergencyCopies();
// The names of the copies written by the last emergencySave.
std::vector<std::string> emergencyCopyNames();
// What reportEmergencyCopies writes.
std::string emergencyReport();

// Complete copies an earlier run left of the file at path: beside it
// ("<path>.save", "<path>.save.1" ...) and in the fallback folder.
std::vector<std::string> emergencyCopiesOf(const std::string &path);
