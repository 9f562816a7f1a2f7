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

// Work to do in the signal handler before the terminal is given back, and
// after it (a report on standard error). Both must be async-signal-safe:
// no allocation, no stdio, no locks. Either may be null.
using SignalHook = void (*)(int signal);
void setSignalHooks(SignalHook beforeRestore, SignalHook afterRestore);
