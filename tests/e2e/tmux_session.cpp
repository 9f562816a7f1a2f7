#include "tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace {
// Wraps s in single quotes for sh, turning each embedded quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string quote(const std::string &s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Together with the pid, this counter gives every TmuxSession a socket name of its own, e.g.
// pennix-e2e-1234-0 and then pennix-e2e-1234-1, so two sessions in one test, or tests in parallel
// processes, never share a server.
int counter = 0;
}  // namespace

// The command is wrapped as "(...) 2>&1" so stderr lands in the same string, which is read to end
// of file in 4096-byte chunks. If popen fails, the result is empty and *status is left untouched.
// The status is the shell's exit code, or -1 when it did not exit normally, as when killed by a
// signal.
std::string runCommand(const std::string &command, int *status) {
    std::string out;
    FILE *p = popen(("(" + command + ") 2>&1").c_str(), "r");
    if (p == nullptr)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    int rc = pclose(p);
    if (status != nullptr)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// The shell prints EXIT=$? after the command and then sleeps, so the pane stays open long enough
// for quit() to read EXIT=0. The shell line is quoted twice: once for sh -c, then again as one
// argument on the tmux line that runCommand hands to a shell. The -e options give the session a
// UTF-8 locale, a terminal type and XDG_CONFIG_HOME.
TmuxSession::TmuxSession(const std::string &workDir, const std::string &command, int width, int height)
    : socket("pennix-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++)) {
    std::string shell = "cd " + quote(workDir) + " && " + command + "; echo EXIT=$?; sleep 60";
    tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
         " -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e TERM=tmux-256color -e " +
         quote("XDG_CONFIG_HOME=" + workDir + "/.config") + " " + quote("sh -c " + quote(shell)));
}

// kill-server ends every process on this private server, including a shell still sleeping after
// the editor has exited.
TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string &args) {
    // A private server, whatever tmux the tests themselves may run inside.
    return runCommand("env -u TMUX tmux -L " + socket + " -f /dev/null " + args);
}

// keys goes in unquoted, so a string such as "Down End" arrives as two key names, sent in order.
void TmuxSession::send(const std::string &keys) { tmux("send-keys -t 0 " + keys); }

bool TmuxSession::sendUntil(const std::string &keys, const std::string &text, bool present) {
    send(keys);
    return waitFor(text, present);
}

// A line feed becomes '\r', which the terminal sees as Enter. The cast to unsigned char keeps a
// UTF-8 byte such as 0xC3 printing as " c3" rather than a sign-extended value. byte holds the
// space, two hex digits and the NUL.
void TmuxSession::type(const std::string &text) {
    // Sent as hexadecimal bytes: tmux's own parser would take a ';' for a separator.
    std::string hex;
    char byte[4];
    for (char c : text) {
        std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c == '\n' ? '\r' : c));
        hex += byte;
    }
    send("-H" + hex);
}

// "--" stops a text that starts with '-' from being read as an option. -p brackets the paste only
// when the application asked for bracketed paste, and -d deletes the named buffer afterwards.
void TmuxSession::paste(const std::string &text) {
    tmux("set-buffer -b pasted -- " + quote(text));
    tmux("paste-buffer -p -d -b pasted -t 0");
}

// Coordinates are one-based in the report, so click(15, 1) sends ESC[<0;16;2M for the press and
// ESC[<0;16;2m for the release. -l sends them as literal bytes.
void TmuxSession::click(int x, int y) {
    std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    tmux("send-keys -t 0 -l " + quote("\x1b[<0;" + at + "M\x1b[<0;" + at + "m"));
}

// One report is built, then repeated times times in a single write; wheel(x, y, true, 3) sends
// three wheel-up reports together.
void TmuxSession::mouseReport(int button, int x, int y, bool down, int times) {
    std::string one = "\x1b[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) +
                      (down ? "M" : "m");
    std::string all;
    for (int i = 0; i < times; ++i)
        all += one;
    tmux("send-keys -t 0 -l " + quote(all));
}

// In the SGR mouse encoding, Shift adds 4 to the button number, so 4 is a left press with Shift
// held.
void TmuxSession::press(int x, int y, bool shift) { mouseReport(shift ? 4 : 0, x, y, true); }

// 32 is the motion flag added to button 0, the left button.
void TmuxSession::drag(int x, int y) { mouseReport(32, x, y, true); }

void TmuxSession::release(int x, int y) { mouseReport(0, x, y, false); }

void TmuxSession::doubleClick(int x, int y) {
    // Two clicks on one cell in quick succession, in one write.
    std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    std::string click = "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
    tmux("send-keys -t 0 -l " + quote(click + click));
}

// Wheel events use buttons 64 (up) and 65 (down) and are sent as presses only.
void TmuxSession::wheel(int x, int y, bool up, int turns) { mouseReport(up ? 64 : 65, x, y, true, turns); }

void TmuxSession::resize(int width, int height) {
    tmux("resize-window -t 0 -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::string TmuxSession::screen() { return tmux("capture-pane -p -t 0"); }

std::string TmuxSession::screenWithColours() { return tmux("capture-pane -p -e -t 0"); }

// The empty loop body only consumes lines; after it runs, line holds row y.
std::string TmuxSession::row(int y) {
    std::istringstream in(screen());
    std::string line;
    for (int i = 0; i <= y && std::getline(in, line); ++i) {
    }
    return line;
}

// The trailing newlines are stripped so the result compares directly with a plain value such as
// "1".
std::string TmuxSession::format(const std::string &fmt) {
    std::string out = tmux("display-message -p -t 0 " + quote(fmt));
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Polls 200 times, 50 ms apart, so each unit of patience is ten seconds. done is checked before
// each sleep, so a condition that already holds returns at once. A patience of zero or less
// returns false without calling done.
bool eventually(const std::function<bool()> &done, int patience) {
    for (int i = 0; i < 200 * patience; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool TmuxSession::waitFor(const std::string &text, bool present, int patience) {
    return eventually([&] { return (screen().find(text) != std::string::npos) == present; }, patience);
}

bool TmuxSession::waitForChange(const std::string &before) {
    return eventually([&] { return screen() != before; });
}

// Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted before the match. "é"
// (C3 A9) therefore counts as one column, which assumes each character takes one cell. Text that
// is not found gives the default Cell {-1, -1}.
Cell TmuxSession::locate(const std::string &text) {
    std::istringstream in(screen());
    std::string line;
    for (int y = 0; std::getline(in, line); ++y) {
        size_t at = line.find(text);
        if (at == std::string::npos)
            continue;
        int x = 0;
        for (size_t i = 0; i < at; ++i)
            x += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        return {x, y};
    }
    return {};
}

bool TmuxSession::save() { return sendUntil("C-s", "MOD", false); }

bool TmuxSession::quit() { return sendUntil("M-x", "EXIT=0"); }

// Each poll captures the screen once. When a question about a changed document shows, the answer n
// goes out and the poll waits for the screen to change, so the next poll does not answer the same
// question again. It succeeds only once EXIT=0 shows.
bool TmuxSession::quitDiscarding() {
    send("M-x");
    return eventually([&] {
        std::string shown = screen();
        if (shown.find("changed") != std::string::npos) {
            send("n");
            waitForChange(shown);
        }
        return shown.find("EXIT=0") != std::string::npos;
    });
}

// The symlink is what lets sessions run ./pennix from the scratch folder.
EditorDir::EditorDir() : ScratchDir("pennix-e2e") { std::filesystem::create_symlink(PENNIX_BINARY, root() / "pennix"); }

// An escape runs from ESC[ to the next 'm'. Every shown byte records the last escape seen before
// it, and an empty string if there was none. shown and colours are both indexed per byte, so the
// index of text within shown selects its colour, even for multibyte characters.
std::string colourAt(const std::string &coloured, const std::string &text) {
    std::string shown, current;
    std::vector<std::string> colours;  // the one in force at each character shown
    for (size_t i = 0; i < coloured.size(); ++i) {
        if (coloured.compare(i, 2, "\033[") == 0) {
            const size_t m = coloured.find('m', i);
            current = coloured.substr(i, m - i + 1);
            i = m;
            continue;
        }
        shown += coloured[i];
        colours.push_back(current);
    }
    const size_t at = shown.find(text);
    return at == std::string::npos ? "(not shown)" : colours[at];
}

// r=$? saves the editor's status before stty runs, and (exit $r) hands that status back. stty -a
// lists -icanon when canonical input is off.
std::string pennixThenTerminalCheck(const std::string &arguments) {
    return "./pennix " + arguments + "; r=$?; stty -a | grep -q -- -icanon && echo RAW; (exit $r)";
}

std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}
