// Undo and redo: word-wise steps, merging, groups, the modified flag and the ring's size.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "edit_fixture.h"
#include "editor/text_editing.h"
#include "editor/undo_ring.h"

namespace {
void type(EDITDATA &view, const std::string &s) {
    for (char c : s)
        press(view, c == '\n' ? static_cast<ushort>(kbEnter) : static_cast<ushort>(static_cast<unsigned char>(c)));
}

void undo(EDITDATA &view) { view.handleMessage(WM_UNDO, 0, 0); }
void redo(EDITDATA &view) { view.handleMessage(EM_REDOSTEP, 0, 0); }

int entries(const EditDocument *doc) { return (doc->undoNext - doc->undoOldest + undoRingSize) % undoRingSize; }
}  // namespace

TEST(UndoRing, TypingIsUndoneAndRedoneAWordAtATime) {
    auto view = editView("");
    type(*view, "hello world");
    EXPECT_EQ(entries(view->document), 1);
    for (const char *want : {"hello ", "hello", ""}) {
        undo(*view);
        EXPECT_EQ(textOf(*view), want);
    }
    EXPECT_EQ(view->handleMessage(EM_CANUNDO, 0, 0), 0);
    EXPECT_EQ(view->document->modified, 0);
    for (const char *want : {"hello", "hello ", "hello world"}) {
        redo(*view);
        EXPECT_EQ(textOf(*view), want);
    }
    EXPECT_EQ(view->caret, 11);
    EXPECT_EQ(view->handleMessage(EM_CANREDO, 0, 0), 0);
}

TEST(UndoRing, TypingElsewhereStartsANewEntry) {
    auto view = editView("0123456789");
    view->anchor = view->caret = 2;
    type(*view, "ab");
    press(*view, kbEnd);
    type(*view, "cd");
    EXPECT_EQ(entries(view->document), 2);
    undo(*view);
    EXPECT_EQ(textOf(*view), "01ab23456789");
    undo(*view);
    EXPECT_EQ(textOf(*view), "0123456789");
}

TEST(UndoRing, DeletionsMergeAndComeBackInTextOrder) {
    auto view = editView("one two three", 7);
    for (int i = 0; i < 3; ++i)
        press(*view, kbBack);
    EXPECT_EQ(textOf(*view), "one  three");
    EXPECT_EQ(entries(view->document), 1);
    const UndoEntry &e = view->document->undoRing[0];
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(e.data.data()), static_cast<size_t>(e.dataLength)), "two");
    undo(*view);
    EXPECT_EQ(textOf(*view), "one two three");
    for (int i = 0; i < 4; ++i)
        press(*view, kbDel);  // from the caret after "two": " thr"
    EXPECT_EQ(textOf(*view), "one twoee");
    undo(*view);  // the word "thr" ...
    EXPECT_EQ(textOf(*view), "one twothree");
    undo(*view);  // ... then the space
    EXPECT_EQ(textOf(*view), "one two three");
    redo(*view);
    redo(*view);
    EXPECT_EQ(textOf(*view), "one twoee");
}

TEST(UndoRing, OverwritingIsUndoneAndRedone) {
    auto view = editView("abc def");
    view->document->insertMode = 0;
    type(*view, "xyz!");
    EXPECT_EQ(textOf(*view), "xyz!def");
    undo(*view);
    EXPECT_EQ(textOf(*view), "xyz def");
    undo(*view);
    EXPECT_EQ(textOf(*view), "abc def");
    EXPECT_EQ(view->caret, 0);
    redo(*view);
    redo(*view);
    EXPECT_EQ(textOf(*view), "xyz!def");
    EXPECT_EQ(view->caret, 4);
}

TEST(UndoRing, AReplacedSelectionComesBackInTwoSteps) {
    auto view = editView("keep old text", 5, 8);
    type(*view, "N");
    EXPECT_EQ(textOf(*view), "keep N text");
    undo(*view);
    EXPECT_EQ(textOf(*view), "keep  text");
    undo(*view);
    EXPECT_EQ(textOf(*view), "keep old text");
    EXPECT_EQ(view->anchor, 5);
    EXPECT_EQ(view->caret, 8);
}

TEST(UndoRing, GroupsGoInOneStep) {
    auto view = editView("ab", 1);
    press(*view, kbCtrlL);
    press(*view, kbBack);  // the page break's line end and form feed together
    EXPECT_EQ(textOf(*view), "ab");
    undo(*view);
    EXPECT_EQ(textOf(*view), "a\f\nb");
    undo(*view);
    EXPECT_EQ(textOf(*view), "ab");
    redo(*view);
    EXPECT_EQ(textOf(*view), "a\f\nb");

    // A paste over a selection and a replaced span are one step each.
    view->anchor = 0;
    view->caret = 1;
    view->pasteText("one\ntwo");
    EXPECT_EQ(textOf(*view), "one\ntwo\f\nb");
    EXPECT_EQ(view->caret, 7);
    replaceSpan(view.get(), 4, 7, "2", 1);
    EXPECT_EQ(textOf(*view), "one\n2\f\nb");
    undo(*view);
    EXPECT_EQ(textOf(*view), "one\ntwo\f\nb");
    undo(*view);
    EXPECT_EQ(textOf(*view), "a\f\nb");
}

TEST(UndoRing, TheModifiedFlagFollowsTheSavedState) {
    auto view = editView("text");
    type(*view, "ab");
    view->handleMessage(EM_SETMODIFY, 0, 0);  // saved
    press(*view, kbEnd);
    type(*view, "c");
    EXPECT_EQ(view->document->modified, 1);
    undo(*view);
    EXPECT_EQ(textOf(*view), "abtext");
    EXPECT_EQ(view->document->modified, 0);  // back at the saved text
    undo(*view);
    EXPECT_EQ(view->document->modified, 1);  // undone past the save
    redo(*view);
    EXPECT_EQ(view->document->modified, 0);
}

TEST(UndoRing, TheRingKeeps999EntriesAndANewEditDropsRedo) {
    auto view = editView(std::string(10, '.'));
    for (int i = 0; i < 1005; ++i) {
        view->anchor = view->caret = i % 2 * 5;  // never where the last typing ended
        view->typeChar('x');
    }
    EXPECT_EQ(entries(view->document), 999);
    int undone = 0;
    while (view->handleMessage(EM_CANUNDO, 0, 0) != 0) {
        undo(*view);
        ++undone;
    }
    EXPECT_EQ(undone, 999);
    EXPECT_EQ(view->document->length, 10 + 6);            // the six oldest are kept in the text
    EXPECT_EQ(view->handleMessage(EM_CANREDO, 0, 0), 1);  // even with the whole ring undone
    redo(*view);
    EXPECT_EQ(view->document->length, 17);
    view->typeChar('y');
    EXPECT_EQ(view->handleMessage(EM_CANREDO, 0, 0), 0);
    undo(*view);
    undo(*view);
    EXPECT_EQ(view->document->length, 16);
}

// Overwriting a word with a word and a sign: undo cuts the run by the
// characters that were there, and redo must cut it in the same place.
TEST(UndoRing, RedoOfOverwritingPutsBackEveryTypedCharacter) {
    auto view = editView("b(void)\n", 2);
    view->document->insertMode = 0;
    press(*view, '1');
    press(*view, '/');
    press(*view, kbCtrlZ);
    EXPECT_EQ(textOf(*view), "b(void)\n");
    press(*view, kbCtrlY);
    EXPECT_EQ(textOf(*view), "b(1/id)\n");
}

// A step runs on the document alone and hands back what it changed, in the
// order it changed it, with the selection and top row it leaves.
TEST(UndoRing, AStepReplaysOnTheDocumentAndReportsItsChanges) {
    auto view = editView("one\ntwo\nthree");
    replaceSpan(view.get(), 4, 8, "2\n2\n", 4);
    ASSERT_EQ(textOf(*view), "one\n2\n2\nthree");
    ReplayedStep step;
    step.anchor = step.caret = view->caret;
    undoStep(view->document, step);
    EXPECT_TRUE(step.replayed);
    EXPECT_EQ(textOf(*view), "one\ntwo\nthree");
    ASSERT_EQ(step.changes.size(), 2u);
    const TextChange &removal = step.changes[0], &insertion = step.changes[1];
    EXPECT_EQ(std::make_tuple(removal.position, removal.delta, removal.line, removal.feeds), std::make_tuple(4, -4, 1, -2));
    EXPECT_EQ(std::make_tuple(insertion.position, insertion.delta, insertion.line, insertion.feeds),
              std::make_tuple(4, 4, 1, 1));
    EXPECT_EQ(step.anchor, 4);
    EXPECT_EQ(step.caret, 4);
    EXPECT_EQ(view->caret, 8);  // the view is left to follow the step itself
    EXPECT_EQ(step.memory, TextMemory::ok);

    ReplayedStep again;
    redoStep(view->document, again);
    EXPECT_EQ(textOf(*view), "one\n2\n2\nthree");
    EXPECT_EQ(again.changes.size(), 2u);
}

// The view that undoes tells its window of the line changes one by one but
// of the update once, and the other views of the document follow each change.
TEST(UndoRing, AViewFollowsAStepOnceAndItsSiblingsFollowEveryChange) {
    struct Owner : TMessageTarget {
        std::vector<std::tuple<unsigned, WPARAM, LPARAM>> heard;
        LRESULT handleMessage(unsigned msg, WPARAM w, LPARAM l) override {
            heard.emplace_back(msg, w, l);
            return 0;
        }
    } owner;
    auto view = editView("one\ntwo\nthree");
    auto sibling = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, view.get());
    sibling->anchor = sibling->caret = 10;  // in "three"
    replaceSpan(view.get(), 4, 8, "2\n2\n2\n", 6);
    EXPECT_EQ(sibling->caret, 12);
    view->ownerWindow = &owner;
    undo(*view);
    EXPECT_EQ(textOf(*view), "one\ntwo\nthree");
    using Heard = std::tuple<unsigned, WPARAM, LPARAM>;
    const std::vector<Heard> expected{{EN_LINESCHANGED, 1, -3},
                                      {EN_LINESCHANGED, 1, 1},
                                      {WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(view.get())},
                                      {EN_STATUSCHANGED, 0, 0}};
    EXPECT_EQ(owner.heard, expected);
    EXPECT_EQ(view->caret, 4);
    EXPECT_EQ(sibling->caret, 10);
    sibling.reset();
}
