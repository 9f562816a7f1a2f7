// Indentation of new lines and the moves of a brace or '#' typed alone on
// its line, each row typed key by key into a fresh view. '|' marks the caret.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "syntax/languages.h"

namespace {
struct FormatCase {
    const char *start;     // the text, '|' where the caret is
    const char *keys;      // typed; '\n' is Enter
    const char *expected;  // the text afterwards, '|' where the caret is
    int language = langC;
    bool autoFormat = true;
    bool tabsAsSpaces = false;
    bool overwrite = false;
    int undos = 0;
};

std::string withCaret(const EDITDATA &view) {
    std::string s = textOf(view);
    s.insert(static_cast<size_t>(view.caret), "|");
    return s;
}

const FormatCase formatCases[] = {
    {"    x = 1;|", "\n", "    x = 1;\n\t|"},
    {"if (a)|", "\n", "if (a)\n\t|"},
    {"if (a) b();|", "\n", "if (a) b();\n|"},
    {"  while (x)|", "\n", "  while (x)\n\t  |"},
    {"iffy(a);|", "\n", "iffy(a);\n|"},
    {"foo(a,|", "\n", "foo(a,\n\t|"},
    {"f(\"(\",|", "\n", "f(\"(\",\n  |"},
    {"  x = (a +\n      b);|", "\n", "  x = (a +\n      b);\n  |"},
    {"  {|", "\n", "  {\n\t|"},
    {"    {|", "\n", "    {\n\t\t|"},
    {"  x;\n#define A|", "\n", "  x;\n#define A\n  |"},
    {"    x;|", "\n", "    x;\n|", langNone},
    {"    x;|", "\n", "    x;\n\t|", langAssembly},
    {"if (a)|", "\n", "if (a)\n    |", langC, true, true},
    {"if (a)|x", "\n", "if (a)\n\t|x", langC, true, false, true},
    {"    if (a)|", "\n{", "    if (a)\n\t{|"},
    {"    if (a)|", "\n{", "    if (a)\n\t{|", langC, true, false, true},
    {"if (a &&\n    b)\n|", "{", "if (a &&\n    b)\n{|"},
    {"#if X\n  f()\n#endif\n|", "{", "#if X\n  f()\n#endif\n  {|"},
    {"if (a) |", "{", "if (a) {|"},
    {"if (a) |", "{", "if (a) {|", langC, true, false, true},
    {"    if (a)\n|", "{", "    if (a)\n{|", langC, false},
    {"    if (a)\n|", "{", "    if (a)\n{|", langNone},
    {"  {\n\tx;\n\t|", "}", "  {\n\tx;\n  }|"},
    {"{\n  {\n  }\n\t|", "}", "{\n  {\n  }\n}|"},
    {"void f()\n{\n  // {\n  x;\n  |", "}", "void f()\n{\n  // {\n  x;\n}|"},
    {"x;\n\t|", "}", "x;\n}|"},
    {"|", "}", "}|"},
    {"x;\n  y; |", "}", "x;\n  y; }|"},
    {"  |", "#", "#|"},
    {"int a;\n\t  |", "#", "int a;\n#|"},
    {"  x|", "#", "  x#|"},
    {"  |", "#", "  #|", langNone},
    // One undo takes back the formatting with the key that set it off.
    {"    if (a)\n|", "{", "    if (a)\n|", langC, true, false, false, 1},
    {"  {\n\t|", "}", "  {\n\t|", langC, true, false, false, 1},
    {"  |", "#", "  |", langC, true, false, false, 1},
};
}  // namespace

TEST(Formatting, TypedKeysLayOutTheText) {
    for (const FormatCase &row : formatCases) {
        SCOPED_TRACE(testing::Message() << "start \"" << row.start << "\", keys \"" << row.keys << "\"");
        IndentSettings indent(4, row.tabsAsSpaces, true);
        FormatSettings format(row.autoFormat, false);
        std::string start = row.start;
        size_t bar = start.find('|');
        start.erase(bar, 1);
        auto view = editView(start, static_cast<int>(bar), -1, 40, 10);
        view->handleMessage(EM_SETLANGUAGE, 0, row.language);
        view->document->insertMode = row.overwrite ? 0 : 1;
        for (const char *k = row.keys; *k != 0; ++k)
            press(*view, *k == '\n' ? static_cast<ushort>(kbEnter) : static_cast<ushort>(*k));
        for (int i = 0; i < row.undos; ++i)
            press(*view, kbCtrlZ);
        EXPECT_EQ(withCaret(*view), row.expected);
        EXPECT_EQ(view->document->insertMode, row.overwrite ? 0 : 1);
        EXPECT_EQ(view->anchor, view->caret);
    }
}

// Redo after the undo of a formatting brings back both the key and the layout.
TEST(Formatting, RedoBringsBackTheBraceAndItsMove) {
    IndentSettings indent(4, false, true);
    FormatSettings format(true, false);
    auto view = editView("    if (a)\n", 11);
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    press(*view, '{');
    press(*view, kbCtrlZ);
    press(*view, kbCtrlY);
    EXPECT_EQ(textOf(*view), "    if (a)\n\t{");
}
