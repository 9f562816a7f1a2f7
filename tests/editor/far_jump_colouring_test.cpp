// A far jump colours only the screen it lands on, from a restart found
// without colouring what lies above it: what is shown must carry exactly the
// colours of colouring the whole text, in every language, and stay so
// through scrolling, edits there and above, and the colouring from the top
// reaching it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../syntax/random_colour_text.h"
#include "edit_fixture.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/view_colouring.h"
#include "syntax/language_descriptions.h"
#include "syntax/languages.h"

namespace {

struct Jumping {
    std::unique_ptr<EDITDATA> view;
    EditDocument *doc;

    Jumping(const std::string &text, int language) : view(editView(text)), doc(view->document) {
        view->handleMessage(EM_SETLANGUAGE, 0, language);
    }

    // Shows [from, from + 3000) and holds it against the whole text's colours.
    void show(int from, const char *when) {
        from = std::clamp(from, 0, doc->length);
        const int to = std::min(doc->length, from + 3000);
        ensureColouredBetween(view->document, from, to);
        const std::vector<unsigned char> whole = wholeTextColours(doc);
        for (int i = from; i < to; ++i)
            ASSERT_EQ(doc->text[i].colour, whole[static_cast<size_t>(i)])
                << "language " << int{doc->language} << ", " << when << ", cell " << i;
    }

    void type(int at, const std::string &what) {
        view->handleMessage(EM_SETSEL, static_cast<WPARAM>(at), at);
        view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(what.c_str()));
    }

    // n pieces of the work done while no input waits (all of it when n < 0).
    void idle(int n = -1) {
        for (int done = 0; done != n && layRestartPointsAhead(view->document); ++done) {
        }
    }
};

// What opens a comment or literal that runs over line ends in the language,
// with its closer.
PiecePair longOpener(const LanguageDescription &language) {
    for (const PiecePair &pair : pairsOf(language))
        if (pair.overLines)
            return pair;
    return {"/*", "*/\n", true};
}

}  // namespace

TEST(FarJumpColouring, ShownColoursEqualWholeTextColouringInEveryLanguage) {
    for (const LanguageDescription &description : languageDescriptions()) {
        // The language's own comments and literals (the edits bring stray pieces).
        const std::vector<PiecePair> pairs = pairsOf(description);
        Jumping jump(randomText(static_cast<unsigned>(description.code) + 100, 3000000, 4, 0, pairs), description.code);
        const int length = jump.doc->length;
        jump.show(0, "the first screen");
        jump.show(length - 1000, "at the end");
        EXPECT_LT(jump.doc->colouredTo, length / 2) << "the text above the end was coloured, language " << description.code;
        jump.show(length - 150000, "scrolled up from the end");
        jump.show(length - 100000, "scrolled down again");
        jump.show(length / 2, "in the middle");
        for (const char *piece : {"/*", "\"", "*/", "\n", "'''", "x"})
            jump.type(length / 2 + 500, piece);
        jump.show(length / 2, "after typing there");
        jump.type(length / 3, "/* \"");
        jump.show(length / 2, "after an edit above");
        jump.show(length - 1000, "at the end again");
        jump.show(1200000, "where the colouring from the top reaches");
        ensureColoured(jump.view->document, length);
        jump.show(0, "all coloured from the top");
    }
}

// Points laid ahead while no input waits hold through edits above them: a
// comment opened far above runs over them and closed again gives them back,
// and the pass interrupted by edits leaves nothing wrong on screen.
TEST(FarJumpColouring, PointsLaidAheadKeepShownColoursExactThroughEditsAbove) {
    for (const LanguageDescription &description : languageDescriptions()) {
        // Plain lines, so an opened comment runs on over every point after it.
        Jumping jump(randomText(static_cast<unsigned>(description.code) + 200, 3000000, 0, 0), description.code);
        const int length = jump.doc->length;
        const PiecePair opener = longOpener(description);
        jump.show(0, "the first screen");
        jump.idle();
        const size_t laid = jump.doc->restartPoints.offsets().size();
        EXPECT_GE(laid, static_cast<size_t>(length / RestartPoints::step)) << "language " << description.code;
        jump.show(length - 1000, "at the end after the pass");

        // Edits past the colours made final from the top.
        const int above = length / 2;
        jump.type(above, opener.open);
        jump.show(length - 1000, "after opening a comment far above");
        jump.show(length * 3 / 4, "further up inside it");
        jump.type(above + static_cast<int>(opener.open.size()) + 40, opener.close);
        jump.show(length * 3 / 4, "after closing it");
        jump.show(length - 2000, "at the end after closing it");
        jump.idle();
        if (!description.blockComments.empty()) {  // a closed comment gives the points back
            EXPECT_GE(jump.doc->restartPoints.offsets().size(), laid - 1) << "language " << description.code;
        }
        jump.show(length * 5 / 6, "after the pass again");

        // The pass interrupted by edits.
        jump.type(length * 2 / 5, opener.open);
        jump.idle(3);
        jump.show(length * 2 / 3, "opened, the pass cut short");
        jump.type(length * 9 / 20, "\n");
        jump.idle(2);
        jump.type(length * 2 / 5 + 10, opener.close);
        jump.idle(1);
        jump.show(length - 1000, "closed, the pass cut short");
        jump.type(length * 3 / 8, std::string(3 * RestartPoints::step, 'x'));
        jump.idle(4);
        jump.show(length * 4 / 5, "after a large insertion above");
        jump.idle();
        jump.show(length - 1000, "after the pass");
        ensureColoured(jump.view->document, jump.doc->length);
        jump.show(length / 2, "all coloured from the top");
    }
}

// An edit above the points moves them with the text instead of losing them.
TEST(FarJumpColouring, AnEditAbovePointsMovesThem) {
    Jumping jump(randomText(7, 3000000, 4, 2), langC);
    jump.show(0, "the first screen");
    jump.idle();
    const std::vector<int> before = jump.doc->restartPoints.offsets();
    ASSERT_GT(before.size(), 8U);
    jump.type(100, "int x;\n");
    jump.idle();
    std::vector<int> expected;
    for (int p : before)
        expected.push_back(p > 100 ? p + 7 : p);
    EXPECT_EQ(jump.doc->restartPoints.offsets(), expected);
    EXPECT_FALSE(jump.doc->restartPoints.anyMarked());
}

// A comment too long to follow ahead, and a line as long: the pass gives them
// up and ends, and far jumps into and past them still show exact colours.
TEST(FarJumpColouring, ThePassGivesUpOnWhatIsTooLongAndJumpsStayExact) {
    const std::string lines = randomText(11, 1000000, 4, 2);
    const std::string comment = "/*" + randomText(12, 3000000, 0, 0) + "*/\n";
    const std::string longLine = std::string(3000000, 'x') + " 12 \"s\" int\n";
    Jumping jump(lines + comment + lines + longLine + lines, langC);
    const int length = jump.doc->length;
    jump.show(0, "the first screen");
    int pieces = 0;
    while (layRestartPointsAhead(jump.view->document))
        ASSERT_LT(++pieces, 1000);
    jump.show(2500000, "inside the comment");
    jump.show(4200000, "past the comment");
    jump.show(6000000, "inside the long line");
    jump.show(length - 1000, "at the end");
}
