#include "app/dos_shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {
// While the shell has the terminal, the keyboard's signals are its own.
class KeyboardSignalsIgnored {
public:
    KeyboardSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &oldInt);
        sigaction(SIGQUIT, &ignore, &oldQuit);
    }
    ~KeyboardSignalsIgnored() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
    }

private:
    struct sigaction oldInt {
    }, oldQuit{};
};

// A shell with job control may leave the terminal to its own process group.
void takeTerminalBack() {
    if (!isatty(STDIN_FILENO))
        return;
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &old);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    sigaction(SIGTTOU, &old, nullptr);
}

[[noreturn]] void execShell(const std::string &shell, int reportFd) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    execl(shell.c_str(), shell.c_str(), static_cast<char *>(nullptr));
    // Only reached when the program could not be started: say why to the parent.
    int error = errno;
    (void)!write(reportFd, &error, sizeof error);
    _exit(127);
}
}  // namespace

std::string userShell() {
    const char *shell = std::getenv("SHELL");
    return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

bool runShell(const std::string &shell) {
    KeyboardSignalsIgnored keyboard;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    pid_t pid = fork();
    if (pid == 0)
        execShell(shell, report[1]);
    close(report[1]);
    bool started = false;
    if (pid > 0) {
        int error = 0;
        ssize_t n;
        while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        started = n == 0;  // the pipe closed on a successful exec
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    close(report[0]);
    takeTerminalBack();
    return started;
}
