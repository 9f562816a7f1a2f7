/*
 * Decodes terminal input with a state machine. feedChar routes each code point by state_ to a
 * handler: plain characters in ground, and after ESC a CSI or SS3 sequence, a bracketed paste or
 * an old-style mouse report. feedKey handles curses key codes taught beforehand through defineKey.
 * Decoded events are appended to queue_ and taken out one at a time by next. While pending()
 * holds, the driver must call expire once pendingWaitMs passes with no input; this is how a lone
 * ESC or a sequence cut short gets resolved. The injected clock times double clicks and the
 * discard window.
 */
#include "tv/platform/input_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "tv/utf8.h"

namespace {

constexpr char32_t esc = 0x1B;

// A character from the terminal that goes into the text as its UTF-8 bytes:
// not a control character, not a surrogate, nothing above U+10FFFF.
bool isTypedCharacter(char32_t c) {
    // The lower bound of 0xA0 also leaves out the C1 controls 0x80-0x9F.
    return c >= 0xA0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}
// The end of a bracketed paste; its start, parameter 200 with '~', is recognised in finishCsi.
constexpr std::u32string_view pasteEnd = U"\x1b[201~";
constexpr size_t maxSequence = 32;  // longer escape sequences are garbage

// A plain key and its special codes with Shift, Ctrl and Alt (kbNoKey: none).
struct Variants {
    ushort plain, shift, ctrl, alt;
};

// Looked up by the plain code in applyModifiers; a kbNoKey slot keeps the plain code for that
// modifier.
constexpr Variants variants[] = {
    {kbLeft, kbNoKey, kbCtrlLeft, kbAltLeft}, {kbRight, kbNoKey, kbCtrlRight, kbAltRight},
    {kbUp, kbNoKey, kbCtrlUp, kbAltUp},       {kbDown, kbNoKey, kbCtrlDown, kbAltDown},
    {kbHome, kbNoKey, kbCtrlHome, kbAltHome}, {kbEnd, kbNoKey, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbNoKey, kbCtrlPgUp, kbAltPgUp}, {kbPgDn, kbNoKey, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns}, {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab}, {kbBack, kbNoKey, kbCtrlBack, kbAltBack},
    {kbEnter, kbNoKey, kbCtrlEnter, kbNoKey}, {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},     {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},
    {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},     {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},
    {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},     {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},
    {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},     {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},
    {kbF10, kbShiftF10, kbCtrlF10, kbAltF10}, {kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
    {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
};

constexpr ushort functionKeys[12] = {kbF1, kbF2, kbF3, kbF4, kbF5, kbF6, kbF7, kbF8, kbF9, kbF10, kbF11, kbF12};

struct NamedKey {
    ushort plain;
    unsigned mods;
};

struct StandardName {
    std::string_view name;
    NamedKey key;
};

// Exact curses names; shifted names carry modShift and are turned into codes later by
// applyModifiers.
constexpr StandardName standardNames[] = {
    {"KEY_UP", {kbUp, 0}},
    {"KEY_DOWN", {kbDown, 0}},
    {"KEY_LEFT", {kbLeft, 0}},
    {"KEY_RIGHT", {kbRight, 0}},
    {"KEY_HOME", {kbHome, 0}},
    {"KEY_END", {kbEnd, 0}},
    {"KEY_PPAGE", {kbPgUp, 0}},
    {"KEY_NPAGE", {kbPgDn, 0}},
    {"KEY_IC", {kbIns, 0}},
    {"KEY_DC", {kbDel, 0}},
    {"KEY_BACKSPACE", {kbBack, 0}},
    {"KEY_ENTER", {kbEnter, 0}},
    {"KEY_BTAB", {kbTab, modShift}},
    {"KEY_SR", {kbUp, modShift}},
    {"KEY_SF", {kbDown, modShift}},
    {"KEY_SLEFT", {kbLeft, modShift}},
    {"KEY_SRIGHT", {kbRight, modShift}},
    {"KEY_SHOME", {kbHome, modShift}},
    {"KEY_SEND", {kbEnd, modShift}},
    {"KEY_SPREVIOUS", {kbPgUp, modShift}},
    {"KEY_SNEXT", {kbPgDn, modShift}},
    {"KEY_SIC", {kbIns, modShift}},
    {"KEY_SDC", {kbDel, modShift}},
    // The keypad's corners when the terminal reports them apart.
    {"KEY_A1", {kbHome, 0}},
    {"KEY_A3", {kbPgUp, 0}},
    {"KEY_C1", {kbEnd, 0}},
    {"KEY_C3", {kbPgDn, 0}},
};

// Extended key names: the prefix, then the terminal's modifier number
// (2 Shift, 3 Alt, 5 Ctrl ...), none meaning Shift.
constexpr StandardName extendedPrefixes[] = {
    {"kUP", {kbUp, 0}},   {"kDN", {kbDown, 0}},  {"kLFT", {kbLeft, 0}}, {"kRIT", {kbRight, 0}}, {"kHOM", {kbHome, 0}},
    {"kEND", {kbEnd, 0}}, {"kPRV", {kbPgUp, 0}}, {"kNXT", {kbPgDn, 0}}, {"kIC", {kbIns, 0}},    {"kDC", {kbDel, 0}},
};

// Turns terminal modifier bits into controlKeyState bits; all three can be set at once.
ushort stateOf(unsigned mods) {
    ushort state = 0;
    if (mods & modShift)
        state |= kbShift;
    if (mods & modAlt)
        state |= kbAltShift;
    if (mods & modCtrl)
        state |= kbCtrlShift;
    return state;
}

// Tries exact names first, then KEY_F(n), then the extended prefixes. Example: KEY_F(29) gives n-1
// = 28; 28 % 12 = 4 selects kbF5, and 28 / 12 = 2 selects modCtrl, so the result is Ctrl+F5.
std::optional<NamedKey> parseKeyName(std::string_view name) {
    for (const auto &entry : standardNames)
        if (entry.name == name)
            return entry.key;
    // KEY_F(n): F13-F24 are Shift+F1-F12, then Ctrl, Ctrl+Shift, Alt, Alt+Shift.
    if (name.starts_with("KEY_F(") && name.ends_with(")")) {
        // Strips the six characters "KEY_F(" and the closing parenthesis.
        std::string_view digits = name.substr(6, name.size() - 7);
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 72)
            return std::nullopt;
        constexpr unsigned groupMods[6] = {0, modShift, modCtrl, modCtrl | modShift, modAlt, modAlt | modShift};
        return NamedKey{functionKeys[(n - 1) % 12], groupMods[(n - 1) / 12]};
    }
    for (const auto &entry : extendedPrefixes) {
        if (!name.starts_with(entry.name))
            continue;
        std::string_view rest = name.substr(entry.name.size());
        if (rest.empty())
            return NamedKey{entry.key.plain, modShift};
        // The digit minus one is the modifier bits: "kRIT5" gives 4, which is modCtrl, so
        // Ctrl+Right. A prefix followed by anything else falls through to the next entry and
        // finally to nullopt.
        if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8')
            return NamedKey{entry.key.plain, static_cast<unsigned>(rest[0] - '1')};
    }
    return std::nullopt;
}

// "1;5" -> {1, 5}; empty fields are 0. False for anything else.
bool parseParams(std::string_view text, std::vector<int> &params) {
    // Example: "1;;5" gives {1, 0, 5}. Fields longer than five characters are refused, which keeps
    // each value well within an int.
    params.clear();
    if (text.empty())
        return true;
    size_t start = 0;
    while (true) {
        size_t semi = text.find(';', start);
        // With no further ';', npos as the length takes the rest of the text.
        std::string_view field = text.substr(start, semi == std::string_view::npos ? semi : semi - start);
        int value = 0;
        if (!field.empty()) {
            if (field.size() > 5)
                return false;
            auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
            if (ec != std::errc() || end != field.data() + field.size())
                return false;
        }
        params.push_back(value);
        if (semi == std::string_view::npos)
            return true;
        start = semi + 1;
    }
}

unsigned modsParam(const std::vector<int> &params) {
    // Example: params {1, 5} give 4, which is modCtrl. A missing second field, or a value of 0 or
    // 1, means no modifiers; the result is masked to the three modifier bits.
    return params.size() > 1 && params[1] > 1 ? static_cast<unsigned>(params[1] - 1) & 7u : 0u;
}

// Example: "\e[15~" gives functionKeys[4], which is F5; 17 gives F6 and 23 gives F11. Numbers
// outside the cases, 16 and 22 among them, give kbNoKey.
ushort tildeKey(int n) {
    switch (n) {
    case 1:
    case 7: return kbHome;
    case 2: return kbIns;
    case 3: return kbDel;
    case 4:
    case 8: return kbEnd;
    case 5: return kbPgUp;
    case 6: return kbPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return functionKeys[n - 11];
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return functionKeys[n - 12];
    case 23:
    case 24: return functionKeys[n - 13];
    default: return kbNoKey;
    }
}

// Final letters shared by "\e[1;5D" and "\eOD".
ushort letterKey(char final) {
    switch (final) {
    case 'A': return kbUp;
    case 'B': return kbDown;
    case 'C': return kbRight;
    case 'D': return kbLeft;
    case 'H': return kbHome;
    case 'F': return kbEnd;
    case 'P': return kbF1;
    case 'Q': return kbF2;
    case 'R': return kbF3;
    case 'S': return kbF4;
    default: return kbNoKey;
    }
}

}  // namespace

// Ctrl is checked first, then Alt, then Shift, and only the first one present is used. Example:
// Shift+Left has no shift code, so it stays kbLeft with kbShift in the state; Ctrl+Shift+F3
// becomes kbCtrlF3 with both bits in the state.
KeyStroke applyModifiers(ushort plainKey, unsigned mods) {
    KeyStroke key{plainKey, stateOf(mods)};
    auto it =
        std::find_if(std::begin(variants), std::end(variants), [&](const Variants &v) { return v.plain == plainKey; });
    if (it == std::end(variants))
        return key;
    ushort special = kbNoKey;
    if (mods & modCtrl)
        special = it->ctrl;
    else if (mods & modAlt)
        special = it->alt;
    else if (mods & modShift)
        special = it->shift;
    if (special != kbNoKey)
        key.keyCode = special;
    return key;
}

std::optional<KeyStroke> keyFromName(std::string_view name) {
    if (auto key = parseKeyName(name))
        return applyModifiers(key->plain, key->mods);
    return std::nullopt;
}

std::chrono::milliseconds InputDecoder::steadyClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

InputDecoder::InputDecoder(Clock clock) : clock_(std::move(clock)) {}

// A later definition of the same code replaces the earlier one; the resize code is kept apart from
// keys_.
void InputDecoder::defineKey(int code, std::string_view name) {
    if (name == "KEY_RESIZE") {
        resizeKey_ = code;
    } else if (auto key = parseKeyName(name)) {
        keys_[code] = {key->plain, key->mods};
    }
}

int InputDecoder::pendingWaitMs() const {
    // A lone ESC is the Escape key unless more follows at once; once a
    // sequence has begun, a slow link may pause inside it; a paste may come
    // in slower chunks still.
    switch (state_) {
    case State::Paste: return 1000;
    case State::Csi:
    case State::OldMouse: return sequenceWaitMs;
    default: return 30;
    }
}

void InputDecoder::feedKey(int code) {
    // Resize is checked before anything else and leaves state_ as it is, so it gets through even
    // in the middle of a paste or a sequence.
    if (code == resizeKey_) {
        pushCommand(cmScreenChanged);
        return;
    }
    // Curses key codes arriving during a paste are dropped.
    if (state_ == State::Paste)
        return;
    // A key code right after a lone ESC is taken as that key with Alt.
    bool alt = state_ == State::Esc;
    state_ = State::Ground;  // a key in the middle of a sequence cuts it short
    auto it = keys_.find(code);
    if (it == keys_.end())
        return;
    pushKey(applyModifiers(it->second.plain, it->second.mods | (alt ? modAlt : 0u)));
}

void InputDecoder::feedChar(char32_t c) {
    switch (state_) {
    case State::Ground: ground(c); break;
    case State::Esc: afterEsc(c); break;
    case State::Csi: csi(c); break;
    case State::Ss3: ss3(c); break;
    case State::Paste: paste(c); break;
    case State::OldMouse: oldMouse(c); break;
    case State::Discard: discard(c); break;
    }
}

// The order of the tests matters. CR, LF and Tab are caught before the Ctrl-letter range that
// holds 13, 10 and 9. backspace_ is checked before that range too, so when it is 8, byte 8 is
// Backspace rather than Ctrl+H. The bytes 0, 28-31 and 128-159 produce nothing.
void InputDecoder::ground(char32_t c) {
    if (c == esc) {
        state_ = State::Esc;
    } else if (c == '\r' || c == '\n') {
        pushKey(kbEnter);
    } else if (c == '\t') {
        pushKey(kbTab);
    } else if (c == backspace_ || c == 127) {
        pushKey(kbBack);
    } else if (c >= 1 && c <= 26) {
        pushKey(static_cast<ushort>(c), kbCtrlShift);
    } else if (c >= 32 && c < 127) {
        pushKey(static_cast<ushort>(c));
    } else if (isTypedCharacter(c)) {
        queue_.push_back(characterKey(utf8::encode(c)));
    }
}

void InputDecoder::afterEsc(char32_t c) {
    // Returning to Ground first means every branch that sets no other state ends there.
    state_ = State::Ground;
    if (c == '[') {
        state_ = State::Csi;
        seq_.clear();
    } else if (c == 'O') {
        state_ = State::Ss3;
    } else if (c == esc) {
        // ESC ESC yields one Esc key and stays in Esc, so the second ESC can still start a
        // sequence or an Alt key.
        pushKey(kbEsc);
        state_ = State::Esc;
    } else if (c == backspace_ || c == 127) {
        pushKey(applyModifiers(kbBack, modAlt));
    } else if (c == '\t') {
        pushKey(applyModifiers(kbTab, modAlt));
    } else if (c == ' ') {
        pushKey(kbAltSpace, kbAltShift);
    } else if (c > ' ' && c < 0x7F) {
        // Alt with a printable character that has no Alt code is nothing.
        if (ushort code = getAltCode(static_cast<char>(c)))
            pushKey(code, kbAltShift | (c >= 'A' && c <= 'Z' ? kbShift : 0));
    } else {
        // Enter, a Ctrl letter or a character past ASCII typed quickly after
        // Esc: both keys, each as itself.
        pushKey(kbEsc);
        ground(c);
    }
}

void InputDecoder::csi(char32_t c) {
    // Parameter and intermediate bytes (0x20-0x3F) are gathered; a final byte (0x40-0x7E) ends the
    // sequence. An overlong sequence is held at maxSequence + 1 characters, so memory stays
    // bounded and finishCsi is skipped at its end.
    if (c >= 0x20 && c <= 0x3F) {
        seq_ += static_cast<char>(c);
        if (seq_.size() > maxSequence)
            seq_.resize(maxSequence + 1);  // marks it bad; read on to its end
    } else if (c >= 0x40 && c <= 0x7E) {
        state_ = State::Ground;
        if (seq_.size() <= maxSequence)
            finishCsi(static_cast<char>(c));
    } else {
        // Not part of a sequence: drop what was read and take c afresh.
        state_ = State::Ground;
        ground(c);
    }
}

void InputDecoder::finishCsi(char final) {
    std::string_view text = seq_;
    char marker = 0;
    // A private marker ('<' to '?') is split off. Only '<', the SGR mouse form, is used; other
    // markers are read to their end and ignored.
    if (!text.empty() && text[0] >= '<' && text[0] <= '?')
        marker = text[0], text.remove_prefix(1);
    std::vector<int> params;
    if (!parseParams(text, params))
        return;
    if (marker == '<') {
        // Example: "\e[<0;10;5M" is a left press at column 10, row 5, counted from 1; a final 'm'
        // makes it a release.
        if ((final == 'M' || final == 'm') && params.size() == 3)
            mouse(params[0], params[1], params[2], final == 'M');
        return;
    }
    if (marker != 0)
        return;
    if (final == 'M' && params.empty()) {
        // An old-style mouse report: three raw bytes follow.
        state_ = State::OldMouse;
        oldMouseCount_ = 0;
        return;
    }
    if (final == '~') {
        int n = params.empty() ? 0 : params[0];
        // Parameter 200 starts a paste; the match and CR state are reset so that nothing left from
        // an earlier paste carries over.
        if (n == 200) {
            state_ = State::Paste;
            pasteText_.clear();
            pasteMatch_ = 0;
            pasteCr_ = false;
        } else if (ushort key = tildeKey(n)) {
            pushKey(applyModifiers(key, modsParam(params)));
        }
    } else if (final == 'Z') {
        pushKey(applyModifiers(kbTab, modShift));
    } else if (ushort key = letterKey(final)) {
        pushKey(applyModifiers(key, modsParam(params)));
    }
}

void InputDecoder::ss3(char32_t c) {
    state_ = State::Ground;
    // The check keeps the narrowing to char from folding a large code point onto an ASCII letter.
    if (c < 0x7F)
        if (ushort key = letterKey(static_cast<char>(c))) {
            pushKey(key);
            return;
        }
    // "ESC O" was Alt+Shift+O after all.
    pushKey(kbAltO, kbAltShift | kbShift);
    ground(c);
}

void InputDecoder::paste(char32_t c) {
    // pasteMatch_ counts how much of the end marker has matched so far; each character is compared
    // against the next one expected.
    if (c == pasteEnd[pasteMatch_]) {
        if (++pasteMatch_ == pasteEnd.size())
            finishPaste();
        return;
    }
    if (pasteMatch_ > 0) {
        // What looked like the end marker was text (its ESC is dropped as a
        // control character).
        size_t matched = pasteMatch_;
        pasteMatch_ = 0;
        // Example: ESC '[' '2' matched, then 'x' arrives. '[' and '2' are replayed as text from
        // index 1, so the ESC is dropped, and 'x' follows. No replayed character is an ESC, so
        // replaying cannot restart the match.
        for (size_t i = 1; i < matched; ++i)
            paste(pasteEnd[i]);
        paste(c);
        return;
    }
    bool afterCr = pasteCr_;
    pasteCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
        // Terminals send line ends as CR; CR LF counts once.
        if (!(c == '\n' && afterCr))
            pasteText_ += '\n';
    } else if (c == '\t' || c == '\f') {
        pasteText_ += static_cast<char>(c);
    } else if (c >= 32 && c != 127 && (c < 128 || isTypedCharacter(c))) {
        pasteText_ += utf8::encode(c);
    }
}

void InputDecoder::oldMouse(char32_t c) {
    // Button and position each come as a byte with 32 added.
    oldMouse_[oldMouseCount_++] = static_cast<int>(c) - 32;
    if (oldMouseCount_ < 3)
        return;
    state_ = State::Ground;
    int b = oldMouse_[0], x = oldMouse_[1], y = oldMouse_[2];
    // A byte below 32 makes a value negative, and positions are counted from 1, so such a report
    // is taken as noise.
    if (b < 0 || x < 1 || y < 1)
        return;  // not a report after all: dropped whole
    // Button number 3 is a release of whichever button was down.
    mouse(b, x, y, (b & 3) != 3 || (b & (32 | 64)) != 0);
}

void InputDecoder::discard(char32_t c) {
    // The late tail of a sequence given up on: its parameters and its final
    // byte are dropped, never typed.
    state_ = State::Ground;
    // Within the window, bytes 0x20-0x3F keep discarding, since they are parameters, and 0x40-0x7E
    // is the final byte, which ends it. Anything else, or anything later, is handled as fresh
    // input.
    if (clock_() - discardSince_ <= discardWindow && c >= 0x20 && c <= 0x7E) {
        if (c <= 0x3F)
            state_ = State::Discard;
        return;
    }
    ground(c);
}

void InputDecoder::finishPaste() {
    state_ = State::Ground;
    pasteMatch_ = 0;
    if (pasteText_.empty())
        return;
    TEvent e;
    e.what = evCommand;
    e.message.command = cmPasteText;
    // The event owns the text through the shared pointer, and infoPtr points at the same string.
    // clear() then leaves pasteText_ empty for the next paste.
    auto text = std::make_shared<std::string>(std::move(pasteText_));
    e.message.infoPtr = text.get();
    e.text = std::move(text);
    pasteText_.clear();
    queue_.push_back(std::move(e));
}

void InputDecoder::mouse(int b, int x, int y, bool press) {
    TEvent d;
    MouseEventType &m = d.mouse;
    // Terminal positions count from 1, so they are shifted down and clamped at 0.
    m.where = {std::max(x - 1, 0), std::max(y - 1, 0)};
    m.controlKeyState = 0;
    if (b & 4)
        m.controlKeyState |= kbShift;
    if (b & 8)
        m.controlKeyState |= kbAltShift;
    if (b & 16)
        m.controlKeyState |= kbCtrlShift;
    constexpr uchar buttonMasks[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    uchar button = buttonMasks[b & 3];

    if (b & 64) {
        // Wheel codes 0 and 1 are up and down; 2 and 3 are horizontal. Wheel releases are ignored.
        if (!press || (b & 3) > 1)
            return;  // horizontal wheels are not used
        d.what = evMouseWheel;
        m.wheel = (b & 3) == 0 ? mwUp : mwDown;
        m.buttons = buttons_;
    } else if (b & 32) {
        d.what = evMouseMove;
        m.eventFlags = meMouseMoved;
        m.buttons = buttons_;
    } else if (press) {
        // Button index 3 has no mask, so a press with it is dropped.
        if (button == 0)
            return;
        buttons_ |= button;
        auto now = clock_();
        // Example: left presses at (4, 2) at 1000 ms and 1200 ms make the second a double click.
        // Clearing lastButton_ makes a third press at 1350 ms a single click again.
        if (button == lastButton_ && m.where == lastWhere_ && now - lastPress_ <= doubleClickTime) {
            m.eventFlags = meDoubleClick;
            lastButton_ = 0;  // a third click starts afresh
        } else {
            lastButton_ = button;
            lastWhere_ = m.where;
            lastPress_ = now;
        }
        d.what = evMouseDown;
        m.buttons = buttons_;
    } else {
        // The up event carries the buttons held up to the release.
        d.what = evMouseUp;
        m.buttons = buttons_ | button;
        // Example: with left and right held, releasing right reports both and then keeps left. An
        // old-style release names no button, so it clears all of them.
        buttons_ = button == 0 ? 0 : static_cast<uchar>(buttons_ & ~button);
    }
    queue_.push_back(std::move(d));
}

// Resolves whatever is waiting when no more input came in time: a lone ESC becomes the Esc key,
// ESC O becomes Alt+Shift+O, a paste keeps the text it has, and a broken sequence goes on to
// Discard.
void InputDecoder::expire() {
    switch (state_) {
    case State::Ground: break;
    case State::Esc:
        state_ = State::Ground;
        pushKey(kbEsc);
        break;
    case State::Csi:
    case State::OldMouse:
        // Cut short: drop what came, and the tail if it comes late.
        state_ = State::Discard;
        discardSince_ = clock_();
        break;
    case State::Discard: state_ = State::Ground; break;
    case State::Ss3:
        state_ = State::Ground;
        pushKey(kbAltO, kbAltShift | kbShift);
        break;
    case State::Paste:
        finishPaste();  // the end marker never came: keep what did
        break;
    }
}

void InputDecoder::pushKey(KeyStroke key) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = key.keyCode;
    e.keyDown.controlKeyState = key.controlKeyState;
    queue_.push_back(std::move(e));
}

void InputDecoder::pushCommand(ushort command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = nullptr;
    queue_.push_back(std::move(e));
}

// Events come out in the order they were decoded; false means the queue is empty.
bool InputDecoder::next(TEvent &event) {
    if (queue_.empty())
        return false;
    event = std::move(queue_.front());
    queue_.pop_front();
    return true;
}
