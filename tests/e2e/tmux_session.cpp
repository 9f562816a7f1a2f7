#include "tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {
std::string quote(const std::string &s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int counter = 0;
}  // namespace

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

TmuxSession::TmuxSession(const std::string &workDir, const std::string &command, int width, int height)
    : socket("pennix-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++)) {
    std::string shell = "cd " + quote(workDir) + " && " + command + "; echo EXIT=$?; sleep 60";
    tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
         " -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e TERM=tmux-256color -e " +
         quote("XDG_CONFIG_HOME=" + workDir + "/.config") + " " + quote("sh -c " + quote(shell)));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string &args) {
    // A private server, whatever tmux the tests themselves may run inside.
    return runCommand("env -u TMUX tmux -L " + socket + " -f /dev/null " + args);
}

void TmuxSession::send(const std::string &keys) {
    tmux("send-keys -t 0 " + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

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

void TmuxSession::paste(const std::string &text) {
    tmux("set-buffer -b pasted -- " + quote(text));
    tmux("paste-buffer -p -d -b pasted -t 0");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void TmuxSession::click(int x, int y) {
    std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    tmux("send-keys -t 0 -l " + quote("\x1b[<0;" + at + "M\x1b[<0;" + at + "m"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void TmuxSession::mouseReport(int button, int x, int y, bool down, int times) {
    std::string one = "\x1b[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) +
                      (down ? "M" : "m");
    std::string all;
    for (int i = 0; i < times; ++i)
        all += one;
    tmux("send-keys -t 0 -l " + quote(all));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void TmuxSession::press(int x, int y, bool shift) { mouseReport(shift ? 4 : 0, x, y, true); }

void TmuxSession::drag(int x, int y) { mouseReport(32, x, y, true); }

void TmuxSession::release(int x, int y) { mouseReport(0, x, y, false); }

void TmuxSession::doubleClick(int x, int y) {
    // Two clicks on one cell in quick succession, in one write.
    std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    std::string click = "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
    tmux("send-keys -t 0 -l " + quote(click + click));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void TmuxSession::wheel(int x, int y, bool up, int turns) { mouseReport(up ? 64 : 65, x, y, true, turns); }

void TmuxSession::resize(int width, int height) {
    tmux("resize-window -t 0 -x " + std::to_string(width) + " -y " + std::to_string(height));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

std::string TmuxSession::screen() { return tmux("capture-pane -p -t 0"); }

std::string TmuxSession::screenWithColours() { return tmux("capture-pane -p -e -t 0"); }

std::string TmuxSession::row(int y) {
    std::istringstream in(screen());
    std::string line;
    for (int i = 0; i <= y && std::getline(in, line); ++i) {
    }
    return line;
}

std::string TmuxSession::format(const std::string &fmt) {
    std::string out = tmux("display-message -p -t 0 " + quote(fmt));
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

bool TmuxSession::waitFor(const std::string &text, bool present) {
    for (int i = 0; i < 200; ++i) {  // ten seconds: sanitizer builds under load start slowly
        if ((screen().find(text) != std::string::npos) == present)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

ScratchDir::ScratchDir() {
    auto base = std::filesystem::temp_directory_path() /
                ("pennix-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(base);
    dir = base.string();
    std::filesystem::create_symlink(PENNIX_BINARY, base / "pennix");
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void ScratchDir::write(const std::string &name, const std::string &content) const {
    std::ofstream(dir + "/" + name, std::ios::binary) << content;
}

std::string ScratchDir::read(const std::string &name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
