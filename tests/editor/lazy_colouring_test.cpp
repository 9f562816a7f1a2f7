// Colours are made final only as far as something looks; whatever is looked
// at must then carry exactly the colours that colouring the whole text at
// once gives. Real C headers, random edits through the view, and looks at
// random places in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/c_file.h"
#include "edit_fixture.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/view_colouring.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"

namespace {
// About 1.5 MB of headers, several times what one step of colouring covers.
std::string headers() { return cText(1500000); }

const char *const snippets[] = {
    "/*", "*/", "//", "\"", "'", "\\", "\n", "\\\n", "int ", "#  define ", "x", "\t", "/*/", "\"/*\"", "12",
};

// Lines of about 600 000 characters, each longer than one step of colouring.
std::string longLines(std::string text) {
    // Each "//" becomes "/ ", so that once lines are joined below, a line comment cannot swallow
    // the rest of a 600 000-character line.
    for (size_t p = text.find("//"); p != std::string::npos; p = text.find("//", p))
        text[p + 1] = ' ';
    // A line end survives only where i % 600000 is at most 1000, the first 1001 cells of each 600
    // 000 block; a newline at 600500 stays, one at 601500 becomes a space, so lines run to about
    // 600 000 characters.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && i % 600000 > 1000)
            text[i] = ' ';
    return text;
}

// Python sources of the system, about as much as the headers; empty without them.
std::string pythonSources() {
    // Errors come back through the error_code instead of being thrown; a missing directory leaves
    // the list empty, and the function returns an empty text.
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/lib/python3", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".py")
            files.push_back(it->path());
    // Directory iteration has no set order, so sorting makes the text, and with it the run, the
    // same every time.
    std::sort(files.begin(), files.end());
    std::string text;
    // Whole files are appended until the text holds at least 1 500 000 bytes; the last file may
    // carry it past that.
    for (size_t i = 0; i < files.size() && text.size() < 1500000; ++i) {
        std::ifstream in(files[i], std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The text reaches the view through c_str(), so a NUL byte would end it early.
    std::erase(text, '\0');
    return text;
}

const char *const pythonSnippets[] = {
    "\"\"\"", "'''", "#", "\"", "'", "\\", "\n", "\\\n", "def ", "@d ", "x", "\t", "0x1F ", "r'",
};

// The generator has a fixed seed, so every run repeats the same looks and edits; the text must be
// over 1 000 000 characters.
void editLookAndCompare(const std::string &text, int language = langC,
                        std::span<const char *const> inserted = snippets) {
    ASSERT_GT(text.size(), 1000000u);
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    view->handleMessage(EM_SETLANGUAGE, 0, language);
    EditDocument *doc = view->document;
    std::mt19937 random(11);
    // Both ends are included: below(6) gives 0 to 6, and a negative n gives only 0.
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n, 0))(random); };

    for (int round = 0; round < 12; ++round) {
        // Look somewhere, edit here and there, look again; then compare what was looked at.
        int looked = below(doc->length / 3);
        ensureColoured(view->document, looked);
        ASSERT_LE(doc->colouredTo, doc->length);
        for (int edit = 0; edit < 40; ++edit) {
            // Most edits near what was looked at, some far beyond it.
            int pos = edit % 4 ? std::max(0, looked - below(4000)) : below(doc->length);
            // Clamped so the selection never runs past the end of the text.
            int removed = std::min(below(6), doc->length - pos);
            view->handleMessage(EM_SETSEL, static_cast<WPARAM>(pos), pos + removed);
            // Any snippet can be picked, the last one included.
            view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(inserted[below(inserted.size() - 1)]));
            // Edits 0, 9, 18, 27 and 36 colour up to a random place, so later edits land on text
            // whose colours are partly final.
            if (edit % 9 == 0)
                ensureColoured(view->document, below(doc->length));
        }
        // Rounds 0, 3, 6 and 9 look at the whole text; the others look at a random prefix.
        int upTo = round % 3 ? below(doc->length) : doc->length;
        ensureColoured(view->document, upTo);
        std::vector<unsigned char> whole = wholeTextColours(doc);
        for (int i = 0; i < upTo; ++i)
            ASSERT_EQ(doc->text[i].colour, whole[static_cast<size_t>(i)]) << "round " << round << " cell " << i;
    }
}
}  // namespace

TEST(LazyColouring, LookedAtColoursEqualWholeTextColouringThroughRandomEdits) { editLookAndCompare(headers()); }

TEST(LazyColouring, LinesLongerThanAStepColourAsTheWholeText) { editLookAndCompare(longLines(headers())); }

// A language coloured from its description, with literals over many lines.
TEST(LazyColouring, PythonLookedAtColoursEqualWholeTextColouring) {
    const std::string text = pythonSources();
    if (text.size() < 1000000)
        GTEST_SKIP() << "no Python library on this system";
    editLookAndCompare(text, langPython, pythonSnippets);
    // The same Python text again with its lines joined into ones longer than a step.
    editLookAndCompare(longLines(text), langPython, pythonSnippets);
}

TEST(LazyColouring, OneHugeLineIsColouredOnlyAsFarAsTheScreen) {
    std::string text = longLines(headers());
    // Every line end becomes a space, so the whole text is one line.
    std::replace(text.begin(), text.end(), '\n', ' ');
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    ensureColoured(view->document, 80);
    // Asking for 80 cells must not colour to the line's end; only the coloured prefix is compared
    // below.
    EXPECT_LT(view->document->colouredTo, view->document->length / 2);
    std::vector<unsigned char> whole = wholeTextColours(view->document);
    for (int i = 0; i < view->document->colouredTo; ++i)
        ASSERT_EQ(view->document->text[i].colour, whole[static_cast<size_t>(i)]) << "cell " << i;
}

// Texts whose every line end lies inside a comment or literal: there is no
// line end at which colouring could start afresh.
TEST(LazyColouring, TextsWithEveryLineEndInACommentOrLiteralAreColouredOnlyAsFarAsLooked) {
    struct Case {
        const char *first, *line;
        int language;
    };
    const Case cases[] = {
        {"", "  */ x = 1; /* c\n", langC},          {"/*\n", "    x = f(a, b) + 0x1F; s = \"str\";\n", langC},
        {"", "    s = \"abc def \\\n", langC},      {"'''\n", "  x ''' + f(a) + '''\n", langPython},
        {"\"\n", "  x\" + f(a) + \"\n", langShell},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = c.first;
        // The line is repeated until the text reaches 3 000 000 characters.
        while (text.size() < 3000000)
            text += c.line;
        auto view = std::make_unique<EDITDATA>(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr);
        view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        view->handleMessage(EM_SETLANGUAGE, 0, c.language);
        EditDocument *doc = view->document;
        ensureColoured(view->document, 2000);
        EXPECT_GE(doc->colouredTo, 2000);
        EXPECT_LT(doc->colouredTo, doc->length / 4);
        // Looked at further down in steps, and then at the end.
        std::vector<unsigned char> whole = wholeTextColours(doc);
        // The first look asks for one cell past what is coloured; each step then checks every cell
        // coloured so far. One reference serves all steps because the text is not edited.
        for (int upTo : {doc->colouredTo + 1, doc->length / 3, doc->length}) {
            ensureColoured(view->document, upTo);
            for (int i = 0; i < doc->colouredTo; ++i)
                ASSERT_EQ(doc->text[i].colour, whole[static_cast<size_t>(i)]) << "cell " << i;
        }
        EXPECT_EQ(doc->colouredTo, doc->length);
    }
}

TEST(LazyColouring, KeysAtTheEndOfAMegabyteLineColourOnlyNearThem) {
    std::string text = "int main(void)\n{\n";
    while (text.size() < 1000000)
        text += "x = f(a, b) + 0x1F; /* c */ s = \"str\"; ";
    text += "\n}\n";
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    EditDocument *doc = view->document;
    ensureColoured(view->document, doc->length);
    // A colour no colouring writes, near the line's start: colouring the
    // line again would change it.
    const int marked = 1000, lineEnd = static_cast<int>(text.size()) - 3;
    doc->text[marked].colour = 0x5A;
    view->handleMessage(EM_SETSEL, static_cast<WPARAM>(lineEnd), lineEnd);
    for (char c : std::string("y = \"/*\" 12;"))
        view->typeChar(static_cast<unsigned char>(c));
    view->handleMessage(EM_SETSEL, static_cast<WPARAM>(lineEnd + 3), lineEnd + 5);
    view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(doc->text[marked].colour, 0x5A);
    std::vector<unsigned char> whole = wholeTextColours(doc);
    // The marked cell is put back to its reference colour so the full comparison checks every
    // other cell.
    doc->text[marked].colour = whole[marked];
    for (int i = 0; i < doc->length; ++i)
        ASSERT_EQ(doc->text[i].colour, whole[static_cast<size_t>(i)]) << "cell " << i;
}

TEST(LazyColouring, OpeningColoursLittleMoreThanTheScreen) {
    std::string text = headers();
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    // Asking for 2000 cells must colour at least those, yet stop short of half the text.
    ensureColoured(view->document, 2000);
    EXPECT_GE(view->document->colouredTo, 2000);
    EXPECT_LT(view->document->colouredTo, view->document->length / 2);
}

TEST(LazyColouring, ALargePasteAndItsUndoAreColouredOnlyWhenLookedAt) {
    std::string text = headers();
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    EditDocument *doc = view->document;
    ensureColoured(view->document, doc->length);
    // An unclosed comment opener leads the paste, so every colour below it changes.
    const std::string pasted = "/* " + text.substr(0, 700000);
    view->handleMessage(EM_SETSEL, 500, 500);
    // A wParam of 1 marks the replacement as undoable, which the WM_UNDO below relies on.
    view->handleMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(pasted.c_str()));
    // Right after the paste, final colours reach no further than near the edit at 500.
    EXPECT_LT(doc->colouredTo, 1000);
    auto lookAndCompare = [&](const char *when) {
        // Each look, at 2000 cells, at half the text and at the end, is held against a fresh
        // whole-text colouring of the text as it stands.
        for (int upTo : {2000, doc->length / 2, doc->length}) {
            ensureColoured(view->document, upTo);
            std::vector<unsigned char> whole = wholeTextColours(doc);
            for (int i = 0; i < upTo; ++i)
                ASSERT_EQ(doc->text[i].colour, whole[static_cast<size_t>(i)]) << when << " cell " << i;
        }
    };
    lookAndCompare("after the paste");
    view->handleMessage(WM_UNDO, 0, 0);
    // The undo must take out exactly the 700 003 pasted characters.
    ASSERT_EQ(doc->length, static_cast<int>(text.size()));
    lookAndCompare("after its undo");
}
