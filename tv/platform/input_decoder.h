// Turns what a terminal sends (characters, curses key codes, escape
// sequences for the mouse and for pasted text) into framework events. It knows
// nothing of curses itself: the driver teaches it the terminal's key codes by
// their key names, and tests feed it the same way.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tv/events.h"

struct KeyStroke {
    ushort keyCode = kbNoKey;
    ushort controlKeyState = 0;
    friend bool operator==(const KeyStroke &, const KeyStroke &) = default;
};

// Modifier bits as terminals number them (the parameter minus one in "\e[1;5D").
enum : unsigned { modShift = 1, modAlt = 2, modCtrl = 4 };

// The key code a plain key (kbLeft, kbF5, kbIns, kbTab ...) has with the given
// modifiers: Ctrl wins over Alt, Alt over Shift; keys without a special code
// keep the plain one. The state carries every modifier.
KeyStroke applyModifiers(ushort plainKey, unsigned mods);

// The key behind a curses key name ("KEY_LEFT", "KEY_SR", "KEY_F(29)", "kRIT5" ...).
std::optional<KeyStroke> keyFromName(std::string_view name);

class InputDecoder {
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    // A second press of the same button at the same place within this time is
    // a double click.
    static constexpr std::chrono::milliseconds doubleClickTime{300};

    explicit InputDecoder(Clock clock = steadyClock);

    // Teaches a terminal key code by its curses name; unknown names are ignored.
    void defineKey(int code, std::string_view name);
    // The byte the terminal's Backspace key sends (127 unless told otherwise);
    // byte 8 is Ctrl+H unless it is that byte.
    void setBackspaceByte(char32_t byte) { backspace_ = byte; }

    // One character (a Unicode code point) or one key code from the terminal.
    void feedChar(char32_t c);
    void feedKey(int code);

    // True while the start of a sequence waits for its rest; the driver reads
    // on for at most pendingWaitMs() and calls expire() when nothing came.
    bool pending() const { return state_ != State::Ground && state_ != State::Discard; }
    int pendingWaitMs() const;
    void expire();

    // The next decoded event. A paste's text travels in the event itself.
    bool next(TEvent &event);

    // How long a sequence may pause inside once "ESC [" has come (a slow
    // link), and how long after that its late tail is still recognised and
    // dropped rather than typed.
    static constexpr int sequenceWaitMs = 500;
    static constexpr std::chrono::milliseconds discardWindow{1000};

private:
    enum class State { Ground, Esc, Csi, Ss3, Paste, OldMouse, Discard };
    struct KeyBinding {
        ushort plain;   // kbLeft, kbF5 ...
        unsigned mods;  // modShift | modAlt | modCtrl
    };
    static std::chrono::milliseconds steadyClock();

    void ground(char32_t c);
    void afterEsc(char32_t c);
    void csi(char32_t c);
    void ss3(char32_t c);
    void paste(char32_t c);
    void oldMouse(char32_t c);
    void discard(char32_t c);
    void finishCsi(char final);
    void mouse(int b, int x, int y, bool press);
    void finishPaste();
    void pushKey(KeyStroke key);
    void pushKey(ushort keyCode, ushort state = 0) { pushKey({keyCode, state}); }
    void pushCommand(ushort command);

    Clock clock_;
    State state_ = State::Ground;
    std::string seq_;        // parameters of the escape sequence being read
    std::string pasteText_;  // text of the paste being read, as UTF-8
    size_t pasteMatch_ = 0;  // characters of the paste end marker seen so far
    bool pasteCr_ = false;   // last pasted character was a carriage return
    std::unordered_map<int, KeyBinding> keys_;
    int resizeKey_ = -1;
    uchar buttons_ = 0;     // buttons held
    uchar lastButton_ = 0;  // last press, for double clicks
    TPoint lastWhere_{};
    std::chrono::milliseconds lastPress_{};
    std::deque<TEvent> queue_;
    char32_t backspace_ = 127;
    int oldMouse_[3] = {};  // an old-style report's button and position bytes, less 32
    int oldMouseCount_ = 0;
    std::chrono::milliseconds discardSince_{};  // when a cut-short sequence was given up
};
