#include "tv/platform/terminal_driver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "tv/platform/cp437.h"
#include "tv/platform/colour_map.h"
#include "tv/platform/input_decoder.h"
#include "tv/platform/osc52.h"
#include "tv/platform/terminal_restore.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// Last: term.h defines capability names (lines, columns, buttons ...) as macros.
#include <curses.h>
#include <term.h>

namespace {

// Button-event mouse tracking, SGR mouse reports, bracketed paste.
constexpr std::string_view modesOn = "\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr std::string_view modesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l";

// Curses numbers of the PC colours black, blue, green, cyan, red, magenta,
// brown, light grey (the bright ones follow at +8).
constexpr short pcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void writeAll(std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

// A terminfo string without its padding ("$<5>"), or "" when the terminal lacks it.
std::string capability(const char *name) {
    const char *value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char *>(-1))
        return {};
    std::string out;
    for (const char *p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char *end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// Glyphs outside ASCII need a UTF-8 locale; take the user's, and a UTF-8 one
// when the user's cannot show them.
void chooseLocale() {
    const char *current = std::setlocale(LC_ALL, nullptr);
    if (current == nullptr || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0)
        std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Checks that TERM names a terminal curses can drive, without touching it.
bool checkTerminal(const char *term, std::string &error) {
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        if (status == -1)
            error = "cannot find the terminal database (terminfo)";
        else if (status == 1)
            error = std::string("terminal '") + term + "' is a hardcopy terminal";
        else
            error = std::string("unknown terminal type '") + term + "' (check TERM)";
        return false;
    }
    bool canAddress = !capability("cup").empty();
    del_curterm(cur_term);
    if (!canAddress) {
        error = std::string("terminal '") + term + "' cannot move the cursor";
        return false;
    }
    return true;
}

// Reading the terminal failed for good: it was closed (end of file, EIO, a
// hang-up) without SIGHUP reaching the program, as when it was started
// through setsid or su.
bool terminalGone(int readError) {
    if (readError == EIO)
        return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Ends the program the way a hang-up does, so that the unsaved text is kept.
[[noreturn]] void endAsHangUp() {
    std::raise(SIGHUP);
    std::_Exit(128 + SIGHUP);  // only when nothing handles the hang-up
}

class TerminalDriver final : public PlatformDriver {
public:
    explicit TerminalDriver(SCREEN *screen);
    ~TerminalDriver() override;
    TerminalDriver(const TerminalDriver &) = delete;
    TerminalDriver &operator=(const TerminalDriver &) = delete;

    int cols() const override { return COLS; }
    int rows() const override { return LINES; }
    void writeCells(int x, int y, const ScreenCell *cells, int n) override;
    void setCursor(int x, int y, bool visible, bool block) override;
    void flush() override;
    bool getEvent(TEvent &event, int timeoutMs) override;
    void suspend() override;
    void resume() override;
    void setClipboard(std::string_view text) override { writeAll(osc52Sequence(text)); }

private:
    enum class Colours { None, Eight, Sixteen };
    struct Look {
        attr_t attrs = A_NORMAL;
        short pair = 0;
    };

    Look lookOf(uchar attr);
    short pairFor(short fg, short bg);
    void redrawAll();
    void takeScreenAgain();

    SCREEN *screen_;
    InputDecoder decoder_;
    Colours colours_ = Colours::None;
    std::array<std::optional<Look>, 256> looks_{};
    std::array<short, 256> pairs_{};  // by curses fg * 16 + bg; 0: not yet made
    int nextPair_ = 1;
    std::vector<cchar_t> line_;
    int cursorX_ = 0, cursorY_ = 0;
    int cursorShape_ = 0;   // wanted: 0 hidden, 1 normal, 2 block
    int cursorShown_ = -1;  // what the terminal has
};

TerminalDriver::TerminalDriver(SCREEN *screen) : screen_(screen) {
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z arrive as keys (also clears IXON)
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);

    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS > 16)
            colours_ = Colours::Sixteen;
        else if (COLORS >= 8 && COLOR_PAIRS > 8)
            colours_ = Colours::Eight;
    }

    // Extended keys (kLFT5 ...) get their numbers from the terminal
    // description, so they are learnt by name.
    for (int code = KEY_MIN; code < KEY_MAX + 1024; ++code)
        if (const char *name = keyname(code))
            decoder_.defineKey(code, name);
    // Where the terminal description claims the mouse prefix ("\e[<"),
    // curses would swallow it and leave the rest of each report as typing:
    // let the whole report through to the decoder instead.
    keyok(KEY_MOUSE, FALSE);
    // Curses turns the terminal's own Backspace byte into KEY_BACKSPACE; the
    // decoder must know which byte that is to tell the other one (^H or DEL) apart.
    const char *kbs = tigetstr(const_cast<char *>("kbs"));
    if (kbs != nullptr && kbs != reinterpret_cast<const char *>(-1) && kbs[0] != 0 && kbs[1] == 0)
        decoder_.setBackspaceByte(static_cast<unsigned char>(kbs[0]));

    wnoutrefresh(stdscr);
    doupdate();
    writeAll(modesOn);
}

TerminalDriver::~TerminalDriver() {
    writeAll(modesOff);
    curs_set(1);
    endwin();
    delscreen(screen_);
    disarmTerminalRestore();
}

void TerminalDriver::suspend() {
    writeAll(modesOff);
    endwin();
    lendTerminal(true);
}

void TerminalDriver::resume() {
    // Curses takes the modes back on the next refresh; the other program
    // may have left anything on the screen, so all of it is sent again.
    lendTerminal(false);
    reset_prog_mode();
    writeAll(modesOn);
    redrawAll();
}

void TerminalDriver::redrawAll() {
    clearok(curscr, TRUE);
    cursorShown_ = -1;
    flush();
}

// After a stop the modes are already back (the signal handler did that);
// the screen is sent again, and a terminal resized meanwhile lays it out anew.
void TerminalDriver::takeScreenAgain() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS)) {
        resizeterm(size.ws_row, size.ws_col);
        decoder_.feedKey(KEY_RESIZE);
    }
    redrawAll();
}

short TerminalDriver::pairFor(short fg, short bg) {
    short &pair = pairs_[fg * 16 + bg];
    if (pair == 0 && nextPair_ < COLOR_PAIRS && init_extended_pair(nextPair_, fg, bg) == OK)
        pair = static_cast<short>(nextPair_++);
    return pair;  // out of pairs: the terminal's default colours
}

TerminalDriver::Look TerminalDriver::lookOf(uchar attr) {
    if (looks_[attr])
        return *looks_[attr];
    int fg = attr & 0x0F, bg = attr >> 4;
    Look look;
    switch (colours_) {
    case Colours::Sixteen:
        look.pair = pairFor(static_cast<short>(pcToCurses[fg & 7] + (fg & 8)),
                            static_cast<short>(pcToCurses[bg & 7] + (bg & 8)));
        break;
    case Colours::Eight: {
        // Bright foregrounds become bold; bright backgrounds are not to be had.
        EightColours c = toEightColours(attr);
        look.pair = pairFor(pcToCurses[c.foreground], pcToCurses[c.background]);
        if (c.bold)
            look.attrs |= A_BOLD;
        break;
    }
    case Colours::None:
        // Anything on a coloured background stands out as reverse video.
        if (bg != 0)
            look.attrs |= A_REVERSE;
        if (fg & 8)
            look.attrs |= A_BOLD;
        break;
    }
    looks_[attr] = look;
    return look;
}

void TerminalDriver::writeCells(int x, int y, const ScreenCell *cells, int n) {
    if (y < 0 || y >= LINES || x < 0 || x >= COLS)
        return;
    n = std::min(n, COLS - x);
    if (n <= 0)
        return;
    line_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cells[i].ch)), L'\0'};
        Look look = lookOf(cells[i].attr);
        setcchar(&line_[i], glyph, look.attrs, look.pair, nullptr);
    }
    mvwadd_wchnstr(stdscr, y, x, line_.data(), n);
}

void TerminalDriver::setCursor(int x, int y, bool visible, bool block) {
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = !visible ? 0 : block ? 2 : 1;
}

void TerminalDriver::flush() {
    int shape = cursorShape_;
    if (shape != 0 && (cursorX_ < 0 || cursorY_ < 0 || cursorX_ >= COLS || cursorY_ >= LINES))
        shape = 0;
    if (shape != 0)
        wmove(stdscr, cursorY_, cursorX_);
    if (shape != cursorShown_) {
        // Terminals without a block cursor show the normal one.
        if (curs_set(shape) == ERR && shape == 2)
            curs_set(1);
        cursorShown_ = shape;
    }
    wnoutrefresh(stdscr);
    doupdate();
}

bool TerminalDriver::getEvent(TEvent &event, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    while (true) {
        if (terminalContinued())
            takeScreenAgain();
        if (decoder_.next(event))
            return true;
        int wait = -1;
        if (decoder_.pending()) {
            wait = decoder_.pendingWaitMs();
        } else if (timeoutMs >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        wtimeout(stdscr, wait);
        wint_t ch = 0;
        errno = 0;
        int got = wget_wch(stdscr, &ch);
        if (got == KEY_CODE_YES) {
            decoder_.feedKey(static_cast<int>(ch));
        } else if (got == OK) {
            decoder_.feedChar(static_cast<char32_t>(ch));
        } else if (terminalGone(errno)) {
            endAsHangUp();
        } else if (decoder_.pending()) {
            decoder_.expire();
        } else if (timeoutMs >= 0 && Clock::now() >= deadline) {
            return false;
        }
        // Otherwise interrupted by a signal: read on.
    }
}

}  // namespace

std::unique_ptr<PlatformDriver> createTerminalDriver(std::string &error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    const char *term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "TERM is not set";
        return nullptr;
    }
    chooseLocale();
    if (!checkTerminal(term, error))
        return nullptr;

    termios shellModes{};
    tcgetattr(STDIN_FILENO, &shellModes);
    SCREEN *screen = newterm(term, stdout, stdin);
    if (screen == nullptr) {
        error = std::string("cannot use terminal '") + term + "'";
        return nullptr;
    }
    set_term(screen);
    auto driver = std::make_unique<TerminalDriver>(screen);

    // What a dying program can still send: our modes off, then what curses
    // would do on leaving.
    std::string reset(modesOff);
    for (const char *cap : {"rmkx", "sgr0", "cnorm", "rmcup"})
        reset += capability(cap);
    armTerminalRestore(shellModes, reset);
    armJobControl(capability("smcup") + capability("smkx") + std::string(modesOn));
    return driver;
}
