// "~D~OS": the user's shell in the terminal, the editor waiting meanwhile.
#pragma once

#include <string>

// $SHELL when it is set, else /bin/sh.
std::string userShell();

// Starts the shell in the current directory and waits for it to end. False
// when it could not be started at all (what it did once running is its own
// business: an exit status is not a failure to start).
bool runShell(const std::string &shell);
