// The languages coloured from their descriptions: each token class of each
// language on a small text, one letter per cell (see coloursOf).
#include <string>

#include <gtest/gtest.h>

#include "cells.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"

namespace {

// One case: the language, the text, and the letter expected for each cell of the text as coloursOf
// writes them; the whole strings are compared, so there must be exactly as many letters as
// characters in the text, line ends included.
struct Fixture {
    int language;
    const char *text;
    const char *colours;
};

// Colours a fresh set of cells for the text from position 0 to its end, on the editable background
// with the test highlight, and reads the result back as one letter per cell.
std::string colorized(int language, const std::string &text) {
    auto cells = cellsOf(text);
    colorizeRange(cells.data(), 0, static_cast<int>(text.size()), language, editableBackground, &testHighlight);
    return coloursOf(cells);
}

void expectColors(std::initializer_list<Fixture> fixtures) {
    // EXPECT_EQ rather than ASSERT_EQ, so every case is checked even after one fails; the message
    // names the language by its number.
    for (const Fixture &f : fixtures)
        EXPECT_EQ(colorized(f.language, f.text), f.colours) << "language " << f.language << ", text: " << f.text;
}

}  // namespace

// Each language's token classes, its literals and comments over line ends,
// and what looks like them but is not.
TEST(DescribedColouring, EachLanguageItsTokenClasses) {
    // In these expectations the quotes themselves take the plain letter and only what lies between
    // them takes r, and a line end inside a literal takes r too: in the third shell case a, the
    // line end and b give rrr. In the fifth the backslash does not escape the single quote, so the
    // literal ends there; in the fourth an escaped double quote opens nothing and the # still
    // starts a comment.
    expectColors({
        {langShell, "if [ $# -gt 1 ]; then echo \"a $x\" 'b'; fi # c", "kk...............kkkk.kkkk..rrrr...r...kk.ccc"},
        {langShell, "x=${#a} y#z ;# c\nfor", ".............ccc.kkk"},
        {langShell, "echo \"a\nb\" done", "kkkk..rrr..kkkk"},
        {langShell, "echo \\\"x # c", "kkkk.....ccc"},
        {langShell, "echo 'a\\' b", "kkkk..rr..."},
        {langPython, "def f(x): return None # c", "kkk.......kkkkkk.rrrr.ccc"},
        {langPython, "0x1F 1_000 1e3 2.5j 1.5e-3 x1 True", "rrrr.rrrrr.rrr.rrrr.rrrrrr....rrrr"},
        {langPython, "s = r'a\\'' + b\"x\" + f'{y}'", "......rrr......r......rrr."},
        {langPython, "\"\"\"doc\nstring\"\"\" pass", "...rrrrrrrrrr....kkkk"},
        {langPython, "'''a\n'b'\n''' if", "...rrrrrr....kk"},
        {langPython, "'abc\nif", ".rrr.kk"},
        {langPython, "  @app.route('/x')\ndef g(): a @ b", "..dddddddddd..rr...kkk..........."},
        {langPython, "x = 'a\\\nb' or", ".....rrrr..kk"},
        {langMakefile, "ifeq ($(CC),gcc) # c\n-include x.d\nendif", "dddd..kkkkk......ccc.dddddddd.....ddddd"},
        {langMakefile, "all: ${OBJS} $@ $$x $(call f,$(y))", ".....kkkkkkk.kk.....kkkkkkkkkkkkkk"},
        {langMakefile, "x = $(a\nexport y", "....kkk.dddddd.."},
        {langCMake, "ADD_EXECUTABLE(x \"a\\\"b\") # c\nif", "kkkkkkkkkkkkkk....rrrr...ccc.kk"},
        {langCMake, "#[[ a\nb ]] set(\"x\ny\")", "cccccccccc.kkk..rrr.."},
        {langJavaScript, "const x = 0xFF + 10n; // c\nreturn null", "kkkkk.....rrrr...rrr..cccc.kkkkkk.rrrr"},
        {langJavaScript, "/* a\nb */ let s = `a\n${b}` + 'c' + \"d\"", "ccccccccc.kkk......rrrrrr.....r.....r."},
        {langJavaScript, "interface A { readonly b: number }", "kkkkkkkkk.....kkkkkkkk....kkkkkk.."},
        {langJava, "@Override public int f() { return 1L; } // c", "ddddddddd.kkkkkk.kkk.......kkkkkk.rr....cccc"},
        {langJava, "String s = \"\"\"\n a\n \"\"\"; char c = 'x';", "..............rrrrr.....kkkk......r.."},
        {langGo, "func f() error { return nil } // c", "kkkk.....kkkkk...kkkkkk.rrr...cccc"},
        {langGo, "s := `a\\\nb` + \"c\" + 'd' /* e */", "......rrrr.....r.....r..ccccccc"},
        {langRust, "fn f<'a>(x: &'a str) -> u8 { 'x' } // c", "kk..............kkk.....kk....r....cccc"},
        {langRust, "/* a /* b */ c */ let", "ccccccccccccccccc.kkk"},
        {langRust, "let s = r#\"a\"b\"#; let t = br\"\\\"; '\\n'", "kkk........rrr....kkk........r....rr."},
        {langRust, "\"a\nb\" 1_000u32 0b10 1.5f64 t.0 1..2", ".rrr..rrrrrrrr.rrrr.rrrrrr...r.r..r"},
        {langJson, "{\"a\": [1.5e3, true, null, -2]}", "..r....rrrrr..rrrr..rrrr...r.."},
        {langYaml, "a: yes # c\nb: 'it''s' x#y \"q\"\nc: 1.5 don't", "...rrr.ccc.....rr..r.......r.....rrr......"},
        {langIni, "[section] ; c\nkey = \"v\" # c\nn = 10 ;x\n  [a.b]\nx = [1]",
         "ddddddddd.ccc........r..ccc.....rr.cc...ddddd......r."},
        {langPatch, "diff --git a/x b/x\n--- a/x\n+++ b/x\n@@ -1 +1 @@\n-old\n+new\n ctx",
         "dddddddddddddddddd.ddddddd.ddddddd.ddddddddddd.rrrr.cccc....."},
    });
}

// The highlighted word is marked inside other words too, as the in of print and bin shows, but not
// within a literal or comment, which keep their letters; on an added patch line it takes the place
// of that line's own letter after the plus sign.
TEST(DescribedColouring, HighlightOutsideCommentsAndLiterals) {
    HighlightScope scope("in", 1, 0);
    expectColors({
        {langPython, "print in 'in' # in", "..hh..hh..rr..cccc"},
        {langShell, "in bin", "hh..hh"},
        {langPatch, "+in\n in", "chh..hh"},
    });
}
