// Gives the terminal back when the program dies on a fatal signal, SIGTERM,
// SIGHUP, SIGQUIT or SIGINT: the handler writes the prepared reset sequence, puts back the
// saved terminal modes and re-raises the signal with its default action.
#pragma once

#include <string>

#include <termios.h>

// Arms the handlers. resetSequence is written as is (no padding, no delays).
void armTerminalRestore(const termios &savedModes, const std::string &resetSequence);
// Disarms them and puts back the handlers that were there before.
void disarmTerminalRestore();
