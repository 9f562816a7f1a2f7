// Opening a 100 MB C file, measured beside vim with syntax on and beside
// read() + memchr line counting of the same file: the time to the first
// coloured screen, the peak memory, a file of one 100 MB line, and the status
// update after a caret move and a keystroke at the end of the text.
// Usage: open_compare [megabytes]   (vim is skipped when not installed)
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "c_file.h"
#include "loaded_editor.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "syntax/languages.h"
#include "tv/command_numbers.h"
#include "tv/platform/headless_driver.h"
#include "tv/program.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Figure {
    double seconds = 0;
    double peakBytes = 0;
    double longestPiece = 0;  // of work done in pieces
};

// Peak resident memory of this process so far.
double peakResident() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return kb * 1024;
}

// Runs work in a fresh child process, so each figure has its own peak memory.
std::optional<Figure> inChild(const std::function<Figure()> &work) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        Figure f = work();
        f.peakBytes = peakResident();
        ssize_t written = write(pipeFds[1], &f, sizeof f);
        _exit(written == sizeof f ? 0 : 1);
    }
    close(pipeFds[1]);
    Figure f;
    ssize_t got = pid > 0 ? read(pipeFds[0], &f, sizeof f) : 0;
    close(pipeFds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return got == sizeof f ? std::optional<Figure>(f) : std::nullopt;
}

// A file of one line, as minified code is.
void writeOneLineFile(const std::string &path, size_t bytes) {
    const std::string piece = "int f(int a){return a*2+0x1F;} /* c */ char *s=\"str\"; if (x) { y = 'q'; } ";
    std::ofstream out(path, std::ios::binary);
    for (size_t n = 0; n < bytes; n += piece.size())
        out << piece;
}

// The editor as a window shows it: a headless screen, one view, loaded and drawn.
struct OpenEditor : LoadedEditor {
    explicit OpenEditor(const std::string &path) : LoadedEditor(path, languageFromName(path.c_str())) {}
    // What the window asks of its view to show the status line.
    LRESULT statusUpdate() {
        int pair[2];
        LRESULT sum = view->handleMessage(EM_GETREADONLY, 0, 0) + view->handleMessage(EM_GETMODIFY, 0, 0) +
                      view->handleMessage(EM_GETLINECOUNT, 0, 0) + view->handleMessage(EM_GETDOCLENGTH, 0, 0);
        view->handleMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(pair));
        sum += view->handleMessage(EM_EXLINEFROMCHAR, 0, pair[0]) + view->handleMessage(EM_GETINSERTMODE, 0, 0) +
               view->handleMessage(EM_GETANCHORCOLUMN, 0, 0) + view->handleMessage(EM_GETFIRSTVISIBLELINE, 0, 0);
        return sum;
    }
};

Figure openInPennix(const std::string &path) {
    auto t0 = Clock::now();
    OpenEditor editor(path);
    return Figure{secondsSince(t0), 0};
}

Figure countLines(const std::string &path) {
    auto t0 = Clock::now();
    int fd = open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(1 << 20);
    long long lines = 0;
    for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;)
        for (const char *p = buffer.data(), *end = p + n;
             (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr; ++p)
            ++lines;
    close(fd);
    volatile long long counted = lines;  // the count must not be optimised away
    (void)counted;
    return Figure{secondsSince(t0), 0};
}

// Per step at the end of the text: a caret move, or a typed character, each
// followed by the status update; seconds for the status update alone.
Figure statusAtEnd(const std::string &path, bool typing) {
    OpenEditor editor(path);
    EDITDATA *view = editor.view;
    int length = static_cast<int>(view->handleMessage(EM_GETDOCLENGTH, 0, 0));
    view->handleMessage(EM_SETSEL, static_cast<WPARAM>(length), length);
    editor.app->flushScreen();
    editor.statusUpdate();
    constexpr int steps = 2000;
    double statusSeconds = 0;
    for (int i = 0; i < steps; ++i) {
        if (typing) {
            view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(i % 40 == 39 ? "\n" : "x"));
        } else {
            int to = length - (i % 2);
            view->handleMessage(EM_SETSEL, static_cast<WPARAM>(to), to);
        }
        editor.app->flushScreen();
        auto t0 = Clock::now();
        editor.statusUpdate();
        statusSeconds += secondsSince(t0);
    }
    return Figure{statusSeconds / steps, 0};
}

// The caret sent to the end of the text and the screen drawn there: every
// line before it is coloured on the way.
Figure jumpToEnd(const std::string &path) {
    OpenEditor editor(path);
    auto t0 = Clock::now();
    int length = static_cast<int>(editor.view->handleMessage(EM_GETDOCLENGTH, 0, 0));
    editor.view->handleMessage(EM_SETSEL, static_cast<WPARAM>(length), length);
    editor.app->flushScreen();
    return Figure{secondsSince(t0), 0};
}

// The caret sent to the middle of the text (as Goto Line does) and the
// screen drawn there, after the jump to the end.
Figure jumpToMiddle(const std::string &path) {
    OpenEditor editor(path);
    int length = static_cast<int>(editor.view->handleMessage(EM_GETDOCLENGTH, 0, 0));
    editor.view->handleMessage(EM_SETSEL, static_cast<WPARAM>(length), length);
    editor.app->flushScreen();
    auto t0 = Clock::now();
    editor.view->handleMessage(EM_SETSEL, static_cast<WPARAM>(length / 2), length / 2);
    editor.app->flushScreen();
    return Figure{secondsSince(t0), 0};
}

// Processor time of this thread: a piece's own work, without the time other
// programs on a busy machine took the processor away.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The work done ahead over the whole text while no input waits (restart
// points, line marks), as a moment after opening does it: the time it takes
// and its longest piece.
Figure layAheadWhole(OpenEditor &editor) {
    Figure f;
    for (bool more = true; more;) {
        const double t0 = threadSeconds();
        more = message(editor.view, evBroadcast, cmIdleWork, nullptr) != nullptr;
        const double piece = threadSeconds() - t0;
        f.seconds += piece;
        f.longestPiece = std::max(f.longestPiece, piece);
    }
    return f;
}

Figure aheadPass(const std::string &path) {
    OpenEditor editor(path);
    return layAheadWhole(editor);
}

// Ctrl+End as the user presses it, once the file has been open a moment.
void ctrlEnd(OpenEditor &editor) { editor.key(kbCtrlEnd); }

Figure ctrlEndAfterPass(const std::string &path) {
    OpenEditor editor(path);
    layAheadWhole(editor);
    auto t0 = Clock::now();
    ctrlEnd(editor);
    return Figure{secondsSince(t0), 0};
}

Figure middleAfterPass(const std::string &path) {
    OpenEditor editor(path);
    layAheadWhole(editor);
    ctrlEnd(editor);
    int length = static_cast<int>(editor.view->handleMessage(EM_GETDOCLENGTH, 0, 0));
    auto t0 = Clock::now();
    editor.placeAt(length / 2);
    return Figure{secondsSince(t0), 0};
}

// A character typed on the fourth line, then Ctrl+End.
Figure ctrlEndAfterEditAtTop(const std::string &path) {
    OpenEditor editor(path);
    layAheadWhole(editor);
    ctrlEnd(editor);
    const int fourthLine = static_cast<int>(editor.view->handleMessage(EM_LINEINDEX, 3, 0));
    editor.placeAt(fourthLine);
    editor.view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x"));
    editor.app->flushScreen();
    auto t0 = Clock::now();
    ctrlEnd(editor);
    return Figure{secondsSince(t0), 0};
}

// vim's own time for a jump and its redraw, measured inside vim with
// reltime(), after the untimed keys `before`.
std::optional<Figure> vimJump(const std::string &path, const std::string &keys, const std::string &before = "") {
    std::string out = path + ".vimtime";
    std::string script = path + ".vim";
    std::ofstream(script) << (before.empty() ? "" : "execute \"normal! " + before + "\"\nredraw\n")
                          << "let t = reltime()\nexecute \"normal! " << keys << "\"\nredraw\n"
                          << "call writefile([reltimestr(reltime(t))], '" << out << "')\nqa!\n";
    struct winsize size {
        25, 80, 0, 0
    };
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execlp("vim", "vim", "-N", "-u", "NONE", "-U", "NONE", "-i", "NONE", "-n", "--cmd", "syntax on", "-S",
               script.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    char buffer[4096];
    while (read(master, buffer, sizeof buffer) > 0) {
    }
    waitpid(pid, nullptr, 0);
    close(master);
    std::ifstream in(out);
    double seconds = 0;
    bool got = static_cast<bool>(in >> seconds);
    std::remove(out.c_str());
    std::remove(script.c_str());
    return got ? std::optional<Figure>(Figure{seconds, 0}) : std::nullopt;
}

// vim with syntax on in a terminal of 80 x 25, quitting once its first screen is drawn.
std::optional<Figure> openInVim(const std::string &path) {
    struct winsize size {
        25, 80, 0, 0
    };
    int master = -1;
    auto t0 = Clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execlp("vim", "vim", "-N", "-u", "NONE", "-U", "NONE", "-i", "NONE", "-n", "--cmd", "syntax on", "-c", "redraw",
               "-c", "qa!", path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    char buffer[4096];
    while (read(master, buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    close(master);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return Figure{secondsSince(t0), static_cast<double>(usage.ru_maxrss) * 1024};
}

bool vimInstalled() { return std::system("command -v vim >/dev/null 2>&1") == 0; }

std::string seconds(const std::optional<Figure> &f) {
    char s[32];
    std::snprintf(s, sizeof s, "%.3f s", f ? f->seconds : 0);
    return f ? s : "-";
}

std::string ratio(const std::optional<Figure> &f, double fileBytes) {
    char s[64];
    std::snprintf(s, sizeof s, "%.0f MB = %.2fx", f ? f->peakBytes / 1e6 : 0, f ? f->peakBytes / fileBytes : 0);
    return f ? s : "-";
}

void row(const char *what, const std::string &pennix, const std::string &vim, const std::string &memchr) {
    std::printf("%-34s %-20s %-20s %-14s\n", what, pennix.c_str(), vim.c_str(), memchr.c_str());
}

}  // namespace

int main(int argc, char **argv) {
    size_t megabytes = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 100;
    std::string dir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
    std::string cFile = dir + "/pennix-open-" + std::to_string(getpid()) + ".c";
    std::string lineFile = dir + "/pennix-oneline-" + std::to_string(getpid()) + ".c";
    writeCFile(cFile, megabytes << 20);
    writeOneLineFile(lineFile, megabytes << 20);
    double cBytes = static_cast<double>(std::filesystem::file_size(cFile));
    double lineBytes = static_cast<double>(std::filesystem::file_size(lineFile));
    bool haveVim = vimInstalled();
    std::string noVim = "vim not installed";

    auto pennixOpen = inChild([&] { return openInPennix(cFile); });
    auto vimOpen = haveVim ? openInVim(cFile) : std::nullopt;
    auto memchrCount = inChild([&] { return countLines(cFile); });
    auto pennixLine = inChild([&] { return openInPennix(lineFile); });
    auto vimLine = haveVim ? openInVim(lineFile) : std::nullopt;
    auto memchrLine = inChild([&] { return countLines(lineFile); });
    auto moveStatus = inChild([&] { return statusAtEnd(cFile, false); });
    auto typeStatus = inChild([&] { return statusAtEnd(cFile, true); });
    auto jump = inChild([&] { return jumpToEnd(cFile); });
    auto middle = inChild([&] { return jumpToMiddle(cFile); });
    auto vimEnd = haveVim ? vimJump(cFile, "G") : std::nullopt;
    auto vimMiddle = haveVim ? vimJump(cFile, "50%") : std::nullopt;
    auto pass = inChild([&] { return aheadPass(cFile); });
    auto endAfterPass = inChild([&] { return ctrlEndAfterPass(cFile); });
    auto middleAfter = inChild([&] { return middleAfterPass(cFile); });
    auto endAfterEdit = inChild([&] { return ctrlEndAfterEditAtTop(cFile); });
    auto vimMiddleAfterEnd = haveVim ? vimJump(cFile, "50%", "G") : std::nullopt;
    auto vimEndAfterEdit = haveVim ? vimJump(cFile, "G", "G4ggix\\<Esc>") : std::nullopt;

    std::printf("C file %.0f MB (system headers), one-line file %.0f MB\n", cBytes / 1e6, lineBytes / 1e6);
    row("", "pennix", "vim (syntax on)", "read+memchr");
    row("open to first coloured screen", seconds(pennixOpen), haveVim ? seconds(vimOpen) : noVim, seconds(memchrCount));
    row("peak memory (x file size)", ratio(pennixOpen, cBytes), haveVim ? ratio(vimOpen, cBytes) : noVim,
        ratio(memchrCount, cBytes));
    row("open one-line file", seconds(pennixLine), haveVim ? seconds(vimLine) : noVim, seconds(memchrLine));
    row("peak memory, one-line file", ratio(pennixLine, lineBytes), haveVim ? ratio(vimLine, lineBytes) : noVim,
        ratio(memchrLine, lineBytes));
    char us[32];
    std::snprintf(us, sizeof us, "%.2f us", moveStatus ? moveStatus->seconds * 1e6 : 0);
    row("status after caret move at end", moveStatus ? us : "-", "-", "-");
    std::snprintf(us, sizeof us, "%.2f us", typeStatus ? typeStatus->seconds * 1e6 : 0);
    row("status after keystroke at end", typeStatus ? us : "-", "-", "-");
    auto ms = [](const std::optional<Figure> &f) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f ms", f ? f->seconds * 1000 : 0);
        return f ? std::string(text) : std::string("-");
    };
    row("end at once, before the pass (G)", ms(jump), haveVim ? ms(vimEnd) : noVim, "-");
    row("then to the middle (50%)", ms(middle), haveVim ? ms(vimMiddle) : noVim, "-");
    std::snprintf(us, sizeof us, "%.1f ms, %.2f ms", pass ? pass->seconds * 1000 : 0,
                  pass ? pass->longestPiece * 1000 : 0);
    row("work ahead (cpu), longest piece", pass ? us : "-", "-", "-");
    row("after it: Ctrl+End first time (G)", ms(endAfterPass), haveVim ? ms(vimEnd) : noVim, "-");
    row("then to the middle (50%)", ms(middleAfter), haveVim ? ms(vimMiddleAfterEnd) : noVim, "-");
    row("edit on line 4, then Ctrl+End (G)", ms(endAfterEdit), haveVim ? ms(vimEndAfterEdit) : noVim, "-");
    std::printf("(pennix times are in-process: load, cells, colouring and first draw; vim's include its start)\n");
    std::remove(cFile.c_str());
    std::remove(lineFile.c_str());
    return 0;
}
