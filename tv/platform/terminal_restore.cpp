#include "tv/platform/terminal_restore.h"

#include <algorithm>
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
};

RestoreHook hook;
volatile sig_atomic_t armed = 0;

void restoreAndReraise(int sig) {
    if (hook.before != nullptr)
        hook.before(sig);
    if (armed) {
        armed = 0;
        size_t done = 0;
        while (done < hook.resetLength) {
            ssize_t n = write(STDOUT_FILENO, hook.reset + done, hook.resetLength - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        tcsetattr(STDIN_FILENO, TCSANOW, &hook.modes);
    }
    if (hook.after != nullptr)
        hook.after(sig);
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

void disarmTerminalRestore() {
    if (!armed)
        return;
    armed = 0;
    for (size_t i = 0; i < signalCount; ++i)
        sigaction(restoredSignals[i], &hook.previous[i], nullptr);
}
