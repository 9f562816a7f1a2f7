// The document on its own: its header brings in nothing of the screen
// framework, and its text, line bookkeeping and memory work with no view.
#include <gtest/gtest.h>

#include <string>

#include "editor/edit_document.h"
#include "editor/text_changes.h"
#include "editor/undo_ring.h"

// Were any framework header brought in with the document, these names would
// clash with its classes and this file would not compile.
using TView = int;
using TScroller = int;
using TMessageTarget = int;

namespace {
std::string textOf(const EditDocument &doc) {
    std::string s;
    for (int i = 0; i < doc.length; ++i)
        s += static_cast<char>(doc.text[i].ch);
    return s;
}
}  // namespace

TEST(EditDocument, ChangesItsTextWithNoView) {
    EditDocument doc{};
    ASSERT_EQ(commitText(&doc, 16), TextMemory::ok);
    ASSERT_EQ(insertCells(&doc, 0, "one\nthree", 9), TextMemory::ok);
    ASSERT_EQ(insertCells(&doc, 4, "two\n", 4), TextMemory::ok);
    EXPECT_EQ(textOf(doc), "one\ntwo\nthree");
    EXPECT_EQ(doc.lineFeeds, 2);
    EXPECT_EQ(offsetOfLine(&doc, 2), 8);
    removeCells(&doc, 0, 4);
    EXPECT_EQ(textOf(doc), "two\nthree");
    EXPECT_EQ(lineOfOffset(&doc, 5), 1);
    EXPECT_EQ(doc.text[doc.length].ch, 0);
    EXPECT_TRUE(doc.views.empty());
}

// The memory layer tells its caller what went wrong and shows nothing itself;
// the text is left as it was.
TEST(EditDocument, MemoryThatCannotBeHadIsReportedToTheCaller) {
    EditDocument doc{};
    ASSERT_EQ(commitText(&doc, 4), TextMemory::ok);
    ASSERT_EQ(insertCells(&doc, 0, "kept", 4), TextMemory::ok);
    EXPECT_EQ(commitText(&doc, maxTextLength + 2), TextMemory::outOfMemory);
    EXPECT_EQ(reserveText(&doc, -1), TextMemory::outOfMemory);
    EXPECT_EQ(textOf(doc), "kept");
}
