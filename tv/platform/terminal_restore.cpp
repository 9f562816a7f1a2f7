/*
 * Keeps in static memory everything the signal handlers need to give the terminal back: the saved
 * modes, the reset and take-back sequences, and the handlers they replaced. armTerminalRestore
 * installs restoreAndReraise for the listed signals, and armJobControl then installs
 * stopAndTakeBack for SIGTSTP. lendTerminal and the continued flag link the handlers to the
 * driver, which polls terminalContinued to redraw after a stop. disarmTerminalRestore undoes both.
 */
#include "tv/platform/terminal_restore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace {

constexpr int restoredSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr size_t signalCount = std::size(restoredSignals);

// What the handler needs, prepared beforehand: it may only use
// async-signal-safe calls and plain memory.
struct RestoreHook {
    termios modes{};
    char reset[512]{};
    size_t resetLength = 0;
    struct sigaction previous[signalCount] {};
    SignalHook before = nullptr;
    SignalHook after = nullptr;
    char take[512]{};
    size_t takeLength = 0;
    struct sigaction previousStop {};
    struct sigaction stopAction {};
};

RestoreHook hook;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t jobControl = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t lent = 0;

void writeRaw(const char *text, size_t length) {
    size_t done = 0;
    while (done < length) {
        ssize_t n = write(STDOUT_FILENO, text + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
}

// SIGTSTP: the shell gets its terminal as on the way out, the program stops
// with the default action, and takes the terminal again once continued.
void stopAndTakeBack(int) {
    const int savedErrno = errno;
    // While the terminal is lent, another program owns its modes and screen, so this handler
    // neither resets them nor writes the take sequence afterwards.
    const bool ours = !lent;
    termios programModes{};
    // The program's own modes are read before the reset so that they can be put back once the
    // program is continued.
    const bool haveModes = ours && tcgetattr(STDIN_FILENO, &programModes) == 0;
    if (ours) {
        writeRaw(hook.reset, hook.resetLength);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &hook.modes);
    }

    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    raise(SIGTSTP);  // pending while this handler runs ...
    sigprocmask(SIG_UNBLOCK, &set, nullptr);  // ... and stops the program here
    sigprocmask(SIG_BLOCK, &set, nullptr);
    // Puts this handler back after the stop, because SIG_DFL was set for it; SIGTSTP stays blocked
    // until the handler returns.
    sigaction(SIGTSTP, &hook.stopAction, nullptr);

    if (ours) {
        if (haveModes)
            tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes);
        writeRaw(hook.take, hook.takeLength);
        // The driver learns of the stop through terminalContinued and sends the whole screen
        // again.
        continued = 1;
    }
    errno = savedErrno;
}

void restoreAndReraise(int sig) {
    if (hook.before != nullptr)
        hook.before(sig);
    // Cleared before the reset is written, so the reset happens at most once and a later disarm
    // finds nothing to undo.
    if (armed) {
        armed = 0;
        writeRaw(hook.reset, hook.resetLength);
        tcsetattr(STDIN_FILENO, TCSANOW, &hook.modes);
    }
    if (hook.after != nullptr)
        hook.after(sig);
    // With the default action back and the signal unblocked, the raise ends the program as the
    // signal would have without the handler.
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

}  // namespace

void armTerminalRestore(const termios &savedModes, const std::string &resetSequence) {
    hook.modes = savedModes;
    // A sequence longer than the 512-byte buffer is cut to that size.
    hook.resetLength = std::min(resetSequence.size(), sizeof hook.reset);
    std::memcpy(hook.reset, resetSequence.data(), hook.resetLength);
    struct sigaction action {};
    action.sa_handler = restoreAndReraise;
    // One signal at a time: a second one must not cut the first one's work short.
    sigfillset(&action.sa_mask);
    for (size_t i = 0; i < signalCount; ++i)
        sigaction(restoredSignals[i], &action, &hook.previous[i]);
    armed = 1;
}

void setSignalHooks(SignalHook beforeRestore, SignalHook afterRestore) {
    hook.before = beforeRestore;
    hook.after = afterRestore;
}

void armJobControl(const std::string &takeSequence) {
    hook.takeLength = std::min(takeSequence.size(), sizeof hook.take);
    std::memcpy(hook.take, takeSequence.data(), hook.takeLength);
    hook.stopAction = {};
    hook.stopAction.sa_handler = stopAndTakeBack;
    sigemptyset(&hook.stopAction.sa_mask);
    sigaction(SIGTSTP, &hook.stopAction, &hook.previousStop);
    jobControl = 1;
}

void lendTerminal(bool isLent) { lent = isLent; }

bool terminalContinued() {
    if (!continued)
        return false;
    // Reading clears the flag, so each stop and continue is reported once.
    continued = 0;
    return true;
}

void disarmTerminalRestore() {
    if (jobControl) {
        jobControl = 0;
        sigaction(SIGTSTP, &hook.previousStop, nullptr);
    }
    if (!armed)
        return;
    armed = 0;
    for (size_t i = 0; i < signalCount; ++i)
        sigaction(restoredSignals[i], &hook.previous[i], nullptr);
}
