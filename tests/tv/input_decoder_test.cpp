/*
 * Checks the decoder that turns terminal input into events. It covers characters and escape
 * sequences fed one at a time, key codes from a terminal library, waits for lone Escapes and split
 * sequences, mouse reports in two formats, bracketed paste, and malformed or random input.
 * DecoderTest gives the decoder a clock that reads the fixture's now, so time is driven by adding
 * to now and calling expire(). Fake key codes are taught by name through defineKey. events()
 * drains next() until it returns false.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tv/platform/input_decoder.h"

namespace {

// Key codes the fake terminal uses; the decoder only learns them by name.
constexpr int firstFakeKey = 1000;
// A code is firstFakeKey plus the name's index; the list mixes key names with the resize and mouse
// names, which are not keys.
const std::vector<std::string> fakeKeyNames = {
    "KEY_LEFT", "KEY_SR", "kLFT5", "kRIT6", "KEY_F(29)", "KEY_RESIZE", "KEY_MOUSE",
};

// Linear lookup; an unknown name fails the case and returns 0, which no fake key uses.
int fakeKey(const std::string &name) {
    for (size_t i = 0; i < fakeKeyNames.size(); ++i)
        if (fakeKeyNames[i] == name)
            return firstFakeKey + static_cast<int>(i);
    ADD_FAILURE() << "no fake key " << name;
    return 0;
}

class DecoderTest : public ::testing::Test {
protected:
    // The lambda captures this, so the decoder reads now as it changes; now is declared before
    // decoder and so is built first.
    DecoderTest() : decoder([this] { return now; }) {
        for (size_t i = 0; i < fakeKeyNames.size(); ++i)
            decoder.defineKey(firstFakeKey + static_cast<int>(i), fakeKeyNames[i]);
    }

    void feed(std::u32string_view text) {
        for (char32_t c : text)
            decoder.feedChar(c);
    }

    std::vector<TEvent> events() {
        std::vector<TEvent> out;
        TEvent e;
        while (decoder.next(e))
            out.push_back(e);
        return out;
    }

    // The one key event the input produced.
    KeyStroke key(std::u32string_view text) {
        feed(text);
        auto evs = events();
        if (evs.size() != 1 || evs[0].what != evKeyDown) {
            ADD_FAILURE() << "expected one key event, got " << evs.size();
            return {};
        }
        return {evs[0].keyDown.keyCode, evs[0].keyDown.controlKeyState};
    }

    TEvent mouse(std::u32string_view text) {
        feed(text);
        auto evs = events();
        if (evs.size() != 1) {
            ADD_FAILURE() << "expected one mouse event, got " << evs.size();
            return {};
        }
        return evs[0];
    }

    std::chrono::milliseconds now{100000};
    InputDecoder decoder;
};

}  // namespace

TEST(KeyNames, MapToClassicCodes) {
    // Digit suffixes on k-names carry modifiers: 3 Alt, 5 Ctrl, 6 Ctrl+Shift, 7 Ctrl+Alt, no digit
    // Shift. Function keys past 12 come in blocks of twelve. F(15) is Shift+F3 as 15 - 12 = 3,
    // F(29) is Ctrl+F5 as 29 - 24 = 5, F(37) is Ctrl+Shift+F1, and F(51) is Alt+F3.
    struct Case {
        const char *name;
        ushort keyCode, state;
    } cases[] = {
        {"KEY_LEFT", kbLeft, 0},
        {"KEY_DC", kbDel, 0},
        {"KEY_BACKSPACE", kbBack, 0},
        {"KEY_ENTER", kbEnter, 0},
        {"KEY_BTAB", kbShiftTab, kbShift},
        {"KEY_SR", kbUp, kbShift},
        {"KEY_SF", kbDown, kbShift},
        {"KEY_SRIGHT", kbRight, kbShift},
        {"KEY_SHOME", kbHome, kbShift},
        {"KEY_SEND", kbEnd, kbShift},
        {"KEY_SIC", kbShiftIns, kbShift},
        {"KEY_SDC", kbShiftDel, kbShift},
        {"kUP", kbUp, kbShift},
        {"kLFT5", kbCtrlLeft, kbCtrlShift},
        {"kRIT5", kbCtrlRight, kbCtrlShift},
        {"kHOM5", kbCtrlHome, kbCtrlShift},
        {"kEND5", kbCtrlEnd, kbCtrlShift},
        {"kPRV5", kbCtrlPgUp, kbCtrlShift},
        {"kNXT5", kbCtrlPgDn, kbCtrlShift},
        {"kUP5", kbCtrlUp, kbCtrlShift},
        {"kDN5", kbCtrlDown, kbCtrlShift},
        {"kIC5", kbCtrlIns, kbCtrlShift},
        {"kDC5", kbCtrlDel, kbCtrlShift},
        {"kRIT6", kbCtrlRight, kbCtrlShift | kbShift},
        {"kDC6", kbCtrlDel, kbCtrlShift | kbShift},
        {"kLFT3", kbAltLeft, kbAltShift},
        {"kLFT7", kbCtrlLeft, kbCtrlShift | kbAltShift},
        {"KEY_F(1)", kbF1, 0},
        {"KEY_F(12)", kbF12, 0},
        {"KEY_F(15)", kbShiftF3, kbShift},
        {"KEY_F(23)", kbShiftF11, kbShift},
        {"KEY_F(29)", kbCtrlF5, kbCtrlShift},
        {"KEY_F(37)", kbCtrlF1, kbCtrlShift | kbShift},
        {"KEY_F(51)", kbAltF3, kbAltShift},
        {"KEY_F(60)", kbAltF12, kbAltShift},
    };
    for (const auto &c : cases) {
        auto key = keyFromName(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(key->keyCode, c.keyCode) << c.name;
        EXPECT_EQ(key->controlKeyState, c.state) << c.name;
    }
    // Mouse and resize names are not keys, and suffixes out of range or malformed function-key
    // names are refused.
    for (const char *unknown :
         {"KEY_MOUSE", "KEY_RESIZE", "kLFT9", "kLFT55", "KEY_F(0)", "KEY_F(99)", "KEY_F(x)", "KEY_F(5", "", "^A"})
        EXPECT_FALSE(keyFromName(unknown)) << unknown;
}

TEST_F(DecoderTest, CharactersAndSequences) {
    // Control bytes become Ctrl+letter, and Escape before a character gives Alt, with Shift for a
    // capital. A number after ';' in a sequence carries modifiers in the xterm way: 2 Shift, 3
    // Alt, 5 Ctrl, 6 Ctrl+Shift.
    struct Case {
        std::u32string input;
        ushort keyCode, state;
    } cases[] = {
        {U"a", 'a', 0},
        {U"~", '~', 0},
        {U"\x01", kbCtrlA, kbCtrlShift},
        {U"\x03", kbCtrlC, kbCtrlShift},
        {U"\x11", kbCtrlQ, kbCtrlShift},
        {U"\x13", kbCtrlS, kbCtrlShift},
        {U"\x1a", kbCtrlZ, kbCtrlShift},
        {U"\t", kbTab, 0},
        {U"\r", kbEnter, 0},
        {U"\n", kbEnter, 0},
        {U"\x08", kbCtrlH, kbCtrlShift},  // Backspace is DEL unless the terminal says ^H
        {U"\x7f", kbBack, 0},
        {U"\x1bx", kbAltX, kbAltShift},
        {U"\x1bX", kbAltX, kbAltShift | kbShift},
        {U"\x1b"
         U"3",
         kbAlt3, kbAltShift},
        {U"\x1b-", kbAltMinus, kbAltShift},
        {U"\x1b\x7f", kbAltBack, kbAltShift},
        {U"\x1b[A", kbUp, 0},
        {U"\x1b[1;2A", kbUp, kbShift},
        {U"\x1b[1;5D", kbCtrlLeft, kbCtrlShift},
        {U"\x1b[1;6C", kbCtrlRight, kbCtrlShift | kbShift},
        {U"\x1b[1;3H", kbAltHome, kbAltShift},
        {U"\x1b[2;5~", kbCtrlIns, kbCtrlShift},
        {U"\x1b[2;2~", kbShiftIns, kbShift},
        {U"\x1b[3;2~", kbShiftDel, kbShift},
        {U"\x1b[6;5~", kbCtrlPgDn, kbCtrlShift},
        {U"\x1b[Z", kbShiftTab, kbShift},
        {U"\x1bOP", kbF1, 0},
        {U"\x1bOH", kbHome, 0},
        {U"\x1b[15;5~", kbCtrlF5, kbCtrlShift},
        {U"\x1b[24~", kbF12, 0},
        {U"\x1b[1;2R", kbShiftF3, kbShift},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "input #" << (&c - cases));
        EXPECT_EQ(key(c.input), (KeyStroke{c.keyCode, c.state}));
        // Each input must be used up, leaving no partial sequence waiting.
        EXPECT_FALSE(decoder.pending());
    }
}

// A character outside ASCII comes whole, as its UTF-8 bytes; control
// characters without a key and surrogates come not at all.
TEST_F(DecoderTest, TypedCharactersComeAsTheirUtf8Bytes) {
    struct Case {
        std::u32string input;
        std::string bytes;
    } cases[] = {
        {U"é", "\xC3\xA9"}, {U"→", "\xE2\x86\x92"}, {U"中", "\xE4\xB8\xAD"}, {U"😀", "\xF0\x9F\x98\x80"},
        {U"\u00A0", "\xC2\xA0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        feed(c.input);
        auto evs = events();
        ASSERT_EQ(evs.size(), 1u);
        EXPECT_EQ(evs[0].what, evKeyDown);
        EXPECT_EQ(evs[0].keyDown.keyCode, kbNoKey);
        EXPECT_EQ(std::string(evs[0].keyDown.text, evs[0].keyDown.textLength), c.bytes);
    }
    // A file separator, NUL, the C1 next-line control and a lone surrogate give no event.
    feed(std::u32string(U"\x1c\x00\u0085") + char32_t(0xD800));
    EXPECT_TRUE(events().empty());
}

TEST_F(DecoderTest, TerminalKeyCodes) {
    decoder.feedKey(fakeKey("kLFT5"));
    decoder.feedKey(fakeKey("KEY_SR"));
    decoder.feedKey(fakeKey("KEY_F(29)"));
    decoder.feedKey(fakeKey("KEY_MOUSE"));  // not a key the editor knows
    decoder.feedKey(4242);                  // never defined
    auto evs = events();
    ASSERT_EQ(evs.size(), 3u);
    EXPECT_EQ(evs[0].keyDown.keyCode, kbCtrlLeft);
    EXPECT_EQ(evs[1].keyDown.keyCode, kbUp);
    EXPECT_EQ(evs[1].keyDown.controlKeyState, kbShift);
    EXPECT_EQ(evs[2].keyDown.keyCode, kbCtrlF5);
}

TEST_F(DecoderTest, LoneEscapeNeedsTheWaitToRunOut) {
    feed(U"\x1b");
    EXPECT_TRUE(decoder.pending());
    EXPECT_TRUE(events().empty());
    // expire() ends the wait at once, turning the held Escape into kbEsc.
    decoder.expire();
    EXPECT_FALSE(decoder.pending());
    auto evs = events();
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].keyDown.keyCode, kbEsc);

    // Two Escapes give two separate kbEsc, not one Alt+Esc.
    feed(U"\x1b\x1b");
    decoder.expire();
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(DecoderTest, EscapeBeforeATerminalKeyIsAlt) {
    feed(U"\x1b");
    decoder.feedKey(fakeKey("KEY_LEFT"));
    // key(U"") feeds nothing and only drains the event the terminal key already produced.
    EXPECT_EQ(key(U""), (KeyStroke{kbAltLeft, kbAltShift}));
}

TEST_F(DecoderTest, ResizeIsACommand) {
    decoder.feedKey(fakeKey("KEY_RESIZE"));
    auto evs = events();
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].what, evCommand);
    EXPECT_EQ(evs[0].message.command, cmScreenChanged);
}

TEST_F(DecoderTest, MousePressDragRelease) {
    // SGR reports give column;row from 1, so (10,5) becomes (9,4); code 32 is motion with the left
    // button held, and a lowercase m ends the press.
    TEvent down = mouse(U"\x1b[<0;10;5M");
    EXPECT_EQ(down.what, evMouseDown);
    EXPECT_EQ(down.mouse.where, (TPoint{9, 4}));
    EXPECT_EQ(down.mouse.buttons, mbLeftButton);
    EXPECT_EQ(down.mouse.eventFlags, 0);

    TEvent drag = mouse(U"\x1b[<32;12;6M");
    EXPECT_EQ(drag.what, evMouseMove);
    EXPECT_EQ(drag.mouse.where, (TPoint{11, 5}));
    EXPECT_EQ(drag.mouse.buttons, mbLeftButton);
    EXPECT_EQ(drag.mouse.eventFlags, meMouseMoved);

    TEvent up = mouse(U"\x1b[<0;12;6m");
    EXPECT_EQ(up.what, evMouseUp);
    EXPECT_EQ(up.mouse.buttons, mbLeftButton);

    // Afterwards nothing is held any more.
    TEvent move = mouse(U"\x1b[<35;1;1M");
    EXPECT_EQ(move.what, evMouseMove);
    EXPECT_EQ(move.mouse.buttons, 0);
    EXPECT_EQ(move.mouse.where, (TPoint{0, 0}));
}

TEST_F(DecoderTest, MouseButtonsAndModifiers) {
    struct Case {
        std::u32string input;
        uchar buttons;
        ushort state;
    } cases[] = {
        {U"\x1b[<2;1;1M", mbRightButton, 0},           {U"\x1b[<1;1;1M", mbMiddleButton, 0},
        {U"\x1b[<4;1;1M", mbLeftButton, kbShift},      {U"\x1b[<16;1;1M", mbLeftButton, kbCtrlShift},
        {U"\x1b[<10;1;1M", mbRightButton, kbAltShift},
    };
    for (const auto &c : cases) {
        // A second between presses keeps each case from counting as a double click of the one
        // before.
        now += std::chrono::seconds(1);
        TEvent down = mouse(c.input);
        EXPECT_EQ(down.what, evMouseDown);
        EXPECT_EQ(down.mouse.buttons, c.buttons);
        EXPECT_EQ(down.mouse.controlKeyState, c.state);
        // Releases the button so the next case starts with nothing held.
        feed(c.input.substr(0, c.input.size() - 1) + U"m");
        events();
    }
}

TEST_F(DecoderTest, MouseWheel) {
    // 64 is wheel up and 65 wheel down; 81 is 65 plus 16 for Ctrl; 66, a sideways step, gives no
    // event.
    TEvent up = mouse(U"\x1b[<64;20;3M");
    EXPECT_EQ(up.what, evMouseWheel);
    EXPECT_EQ(up.mouse.wheel, mwUp);
    EXPECT_EQ(up.mouse.where, (TPoint{19, 2}));
    TEvent down = mouse(U"\x1b[<81;20;3M");
    EXPECT_EQ(down.what, evMouseWheel);
    EXPECT_EQ(down.mouse.wheel, mwDown);
    EXPECT_EQ(down.mouse.controlKeyState, kbCtrlShift);
    feed(U"\x1b[<66;20;3M");  // sideways
    EXPECT_TRUE(events().empty());
}

TEST_F(DecoderTest, DoubleClick) {
    // Returns the press's eventFlags; each click must give exactly a press and a release.
    auto click = [&](std::u32string_view press, std::u32string_view release) {
        feed(press);
        feed(release);
        auto evs = events();
        EXPECT_EQ(evs.size(), 2u);
        return evs.empty() ? 0 : evs[0].mouse.eventFlags;
    };
    const std::u32string press = U"\x1b[<0;5;5M", release = U"\x1b[<0;5;5m";
    EXPECT_EQ(click(press, release), 0);
    // A second click 200 ms later at the same place with the same button is a double click. A
    // third 100 ms after that starts afresh. Waits of 400 ms, a new column or another button give
    // plain clicks.
    now += std::chrono::milliseconds(200);
    EXPECT_EQ(click(press, release), meDoubleClick);
    now += std::chrono::milliseconds(100);
    EXPECT_EQ(click(press, release), 0) << "a third click starts afresh";

    now += std::chrono::milliseconds(400);
    EXPECT_EQ(click(press, release), 0) << "too slow";
    now += std::chrono::milliseconds(100);
    EXPECT_EQ(click(U"\x1b[<0;6;5M", U"\x1b[<0;6;5m"), 0) << "elsewhere";
    now += std::chrono::milliseconds(100);
    EXPECT_EQ(click(U"\x1b[<2;6;5M", U"\x1b[<2;6;5m"), 0) << "other button";
}

TEST_F(DecoderTest, BracketedPasteIsOneCommand) {
    // Inside the paste, CR LF and a lone CR become LF, and tabs stay. An Escape is dropped while
    // the rest of its would-be sequence stays as text. The 'z' after the end marker is an ordinary
    // key.
    feed(U"\x1b[200~int a;\r\n\tb = \x1b[20x é → 中\rend\x1b[201~z");
    TEvent e;
    ASSERT_TRUE(decoder.next(e));
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, cmPasteText);
    auto *text = static_cast<const std::string *>(e.message.infoPtr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "int a;\n\tb = [20x \xC3\xA9 \xE2\x86\x92 \xE4\xB8\xAD\nend");
    ASSERT_TRUE(decoder.next(e));
    EXPECT_EQ(e.keyDown.keyCode, 'z');
    EXPECT_FALSE(decoder.pending());
}

TEST_F(DecoderTest, PasteTextLivesAsLongAsItsEvent) {
    // A paste event may wait (a pending event, a nested modal loop) while
    // more input is decoded: its text must not go with the decoder's state.
    feed(U"\x1b[200~first\x1b[201~\x1b[200~second\x1b[201~");
    TEvent kept;
    {
        TEvent a;
        ASSERT_TRUE(decoder.next(a));
        // The copy shares the paste text, so it stays valid after a is gone and more pastes are
        // decoded.
        kept = a;
    }
    TEvent b;
    ASSERT_TRUE(decoder.next(b));
    feed(U"\x1b[200~third\x1b[201~");
    events();
    EXPECT_EQ(*static_cast<const std::string *>(kept.message.infoPtr), "first");
    EXPECT_EQ(*kept.text, "first");
    EXPECT_EQ(*static_cast<const std::string *>(b.message.infoPtr), "second");
}

TEST_F(DecoderTest, PasteWithoutEndKeepsWhatCame) {
    // An unfinished end marker keeps the paste pending with a wait over 100 ms; expire then
    // delivers the text without the partial marker.
    feed(U"\x1b[200~abc\x1b[20");
    EXPECT_TRUE(decoder.pending());
    EXPECT_GT(decoder.pendingWaitMs(), 100);
    decoder.expire();
    TEvent e;
    ASSERT_TRUE(decoder.next(e));
    EXPECT_EQ(*static_cast<const std::string *>(e.message.infoPtr), "abc");
    EXPECT_FALSE(decoder.pending());
}

TEST_F(DecoderTest, MalformedSequencesAreDroppedAndDecodingGoesOn) {
    const std::u32string bad[] = {
        U"\x1b[<0;5M",  // too few mouse fields
        U"\x1b[<0;;5M",
        U"\x1b[<0;1:2;1M",      // sub-parameters
        U"\x1b[<0;1;1234567M",  // number too long
        U"\x1b[?25h",
        U"\x1b[99~",
        U"\x1b[201~",  // end of a paste that never began
        U"\x1b[" + std::u32string(200, U'1') + U"A",
        U"\x1b[1;5\x01",  // cut short by a control character
    };
    // After each bad input a 'q' must come out as the last event with nothing pending, so the bad
    // bytes were dropped and decoding went on.
    for (const auto &input : bad) {
        feed(input);
        feed(U"q");
        auto evs = events();
        ASSERT_FALSE(evs.empty());
        EXPECT_EQ(evs.back().what, evKeyDown);
        EXPECT_EQ(evs.back().keyDown.keyCode, 'q');
        EXPECT_FALSE(decoder.pending());
    }
}

TEST_F(DecoderTest, CtrlHIsBackspaceWhereTheTerminalSaysSo) {
    // With 8 as the backspace byte, both ^H and DEL give kbBack, and Escape then ^H gives
    // Alt+Back.
    decoder.setBackspaceByte(8);
    EXPECT_EQ(key(U"\x08"), (KeyStroke{kbBack, 0}));
    EXPECT_EQ(key(U"\x7f"), (KeyStroke{kbBack, 0}));
    EXPECT_EQ(key(U"\x1b\x08"), (KeyStroke{kbAltBack, kbAltShift}));
}

TEST_F(DecoderTest, EscapeBeforeAKeyWithoutAltMeaningDeliversBoth) {
    struct Case {
        std::u32string input;
        ushort second, state;
    } cases[] = {
        {U"\x1b\r", kbEnter, 0},
        {U"\x1b\x0e", kbCtrlN, kbCtrlShift},
        {U"\x1b\x08", kbCtrlH, kbCtrlShift},
        {U"\x1bé", kbNoKey, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "input #" << (&c - cases));
        feed(c.input);
        auto evs = events();
        ASSERT_EQ(evs.size(), 2u);
        EXPECT_EQ(evs[0].keyDown.keyCode, kbEsc);
        EXPECT_EQ((KeyStroke{evs[1].keyDown.keyCode, evs[1].keyDown.controlKeyState}), (KeyStroke{c.second, c.state}));
    }
}

TEST_F(DecoderTest, SequencesPausingInsideAreWaitedForOrDroppedWhole) {
    // A slow link: the report comes in two pieces with a pause between.
    feed(U"\x1b[<0;5");
    ASSERT_TRUE(decoder.pending());
    // Inside a mouse report the wait is at least 500 ms, and the rest arriving within it completes
    // the report.
    EXPECT_GE(decoder.pendingWaitMs(), 500);
    EXPECT_EQ(mouse(U";10M").what, evMouseDown);
    feed(U"\x1b[<0;5;10m");
    events();

    // Given up on, its late tail is dropped, not typed.
    for (std::u32string tail : {U";10M", U"0;5;10m", U"A"}) {
        // Once a sequence is given up, a tail that arrives soon after is dropped, and a following
        // 'q' is a key again.
        feed(U"\x1b[<0;5");
        decoder.expire();
        EXPECT_FALSE(decoder.pending());
        feed(tail);
        EXPECT_TRUE(events().empty()) << "tail typed";
        EXPECT_EQ(key(U"q"), (KeyStroke{'q', 0}));
    }
    // Much later, what comes is typing again.
    feed(U"\x1b[1");
    decoder.expire();
    now += std::chrono::seconds(2);
    EXPECT_EQ(key(U"x"), (KeyStroke{'x', 0}));
}

TEST_F(DecoderTest, OldStyleMouseReports) {
    // Button, column and row each as a byte with 32 added.
    TEvent down = mouse(U"\x1b[M *%");
    EXPECT_EQ(down.what, evMouseDown);
    EXPECT_EQ(down.mouse.buttons, mbLeftButton);
    EXPECT_EQ(down.mouse.where, (TPoint{9, 4}));
    TEvent drag = mouse(U"\x1b[M@,&");
    EXPECT_EQ(drag.what, evMouseMove);
    EXPECT_EQ(drag.mouse.buttons, mbLeftButton);
    TEvent up = mouse(U"\x1b[M#,&");
    EXPECT_EQ(up.what, evMouseUp);
    EXPECT_EQ(up.mouse.where, (TPoint{11, 5}));
    TEvent wheel = mouse(U"\x1b[Ma!!");
    EXPECT_EQ(wheel.what, evMouseWheel);
    EXPECT_EQ(wheel.mouse.wheel, mwDown);
    // A report in pieces is waited for.
    feed(U"\x1b[M ");
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(mouse(U"!!").what, evMouseDown);
}

TEST_F(DecoderTest, RandomInputNeverBreaksTheDecoder) {
    std::mt19937 rng(12345);
    // An alphabet heavy in sequence bytes, so random strings often form partial or broken
    // sequences; about one element in ten is a terminal key code instead.
    const std::u32string alphabet = U"\x1b[<;~Mm0123456789Oa\r\x01\x08 !é";
    for (int round = 0; round < 2000; ++round) {
        int len = static_cast<int>(rng() % 12);
        for (int i = 0; i < len; ++i) {
            if (rng() % 10 == 0)
                decoder.feedKey(firstFakeKey + static_cast<int>(rng() % fakeKeyNames.size()));
            else
                decoder.feedChar(alphabet[rng() % alphabet.size()]);
        }
        if (decoder.pending())
            decoder.expire();
        // In a third of the rounds time moves on by up to 1.5 s, covering double-click and
        // late-tail timing.
        if (rng() % 3 == 0)
            now += std::chrono::milliseconds(rng() % 1500);
        events();
    }
    // After all that the decoder must be empty and read a plain 'x'.
    decoder.expire();
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(key(U"x"), (KeyStroke{'x', 0}));
}

TEST_F(DecoderTest, ATenMegabytePasteArrivesWhole) {
    std::u32string text = U"\x1b[200~";
    // 10 << 20 single-byte characters with a newline at every 64th, so the text is exactly 10 MiB.
    for (int i = 0; i < 10 << 20; ++i)
        text += i % 64 == 63 ? U'\n' : static_cast<char32_t>('a' + i % 26);
    text += U"\x1b[201~";
    feed(text);
    auto evs = events();
    ASSERT_EQ(evs.size(), 1u);
    ASSERT_NE(evs[0].text, nullptr);
    EXPECT_EQ(evs[0].text->size(), std::size_t{10} << 20);
}

TEST_F(DecoderTest, SequencesSplitAnywhereDecodeAsWhole) {
    const std::u32string stream =
        U"a\x1b[1;5D\x1b[<0;10;5M\x1b[<0;10;5m\x1bx\x1b[200~p\r\nq\x1b[201~\x1bOP\x1b[M !!\x1b[M#!!z";
    auto describe = [](const std::vector<TEvent> &evs) {
        std::string out;
        for (const auto &e : evs)
            out += std::to_string(e.what) + ":" + std::to_string(e.keyDown.keyCode) + (e.text ? *e.text : "") + " ";
        return out;
    };
    feed(stream);
    std::string whole = describe(events());
    // One character at a time, each after a pause shorter than the wait.
    for (char32_t c : stream) {
        // Each pause is half the current wait while a sequence is pending, else a full second. No
        // sequence is given up, so the events must equal those of the whole feed.
        now += std::chrono::milliseconds(decoder.pending() ? decoder.pendingWaitMs() / 2 : 1000);
        decoder.feedChar(c);
    }
    EXPECT_EQ(describe(events()), whole);
}
