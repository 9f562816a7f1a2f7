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

// Job control, once the restore is armed: SIGTSTP gives the terminal back as
// on the way out and stops the program; when it is continued, the program's
// terminal modes are put back and takeSequence is written.
void armJobControl(const std::string &takeSequence);
// While the terminal is lent to another program, a stop leaves it alone.
void lendTerminal(bool lent);
// True once after the program was stopped and continued: the screen must
// then be drawn anew.
bool terminalContinued();

// Work to do in the signal handler before the terminal is given back, and
// after it (a report on standard error). Both must be async-signal-safe:
// no allocation, no stdio, no locks. Either may be null.
using SignalHook = void (*)(int signal);
void setSignalHooks(SignalHook beforeRestore, SignalHook afterRestore);
