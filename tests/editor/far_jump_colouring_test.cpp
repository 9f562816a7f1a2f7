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
        ensureColouredBetween(view.get(), from, to);
        const std::vector<unsigned char> whole = wholeTextColours(doc);
        for (int i = from; i < to; ++i)
            ASSERT_EQ(doc->text[i].colour, whole[static_cast<size_t>(i)])
                << "language " << int{doc->language} << ", " << when << ", cell " << i;
    }

    void type(int at, const char *what) {
        view->handleMessage(EM_SETSEL, static_cast<WPARAM>(at), at);
        view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(what));
    }
};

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
        ensureColoured(jump.view.get(), length);
        jump.show(0, "all coloured from the top");
    }
}
