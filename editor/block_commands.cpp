// Commands on whole lines or words: case change, indenting and commenting
// lines, bracket matching, word selection and centring the caret's line.
#include "editor/block_commands.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "editor/edit_view.h"
#include "editor/line_scan.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"
#include "editor/undo_ring.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "syntax/keywords.h"
#include "syntax/languages.h"

namespace {
// A change at one line: where it happened and by how many characters the text grew.
struct LineChange {
    int at = 0;
    int delta = 0;
};

// Puts count characters of s at p.
LineChange insertAt(EDITDATA *view, int p, const char *s, int count) {
    view->anchor = view->caret = p;
    int before = view->document->length;
    view->insertText(s, count);
    return {p, view->document->length - before};
}

// Takes count characters away at p.
LineChange removeAt(EDITDATA *view, int p, int count) {
    if (count <= 0)
        return {p, 0};
    view->anchor = p;
    view->caret = p + count;
    int before = view->document->length;
    view->insertText("", 0);
    return {p, view->document->length - before};
}

// One tab stop at the line start s: a tab, or tabWidth spaces.
LineChange indentLine(EDITDATA *view, int s) {
    if (!tabsAsSpacesSetting())
        return insertAt(view, s, "\t", 1);
    std::string spaces(static_cast<size_t>(std::max(1, view->document->tabWidth)), ' ');
    return insertAt(view, s, spaces.data(), static_cast<int>(spaces.size()));
}

// One tab stop less at the line start s: up to tabWidth spaces, or one tab.
LineChange outdentLine(EDITDATA *view, int s) {
    const EditDocument *doc = view->document;
    if (s >= doc->length || !isSpaceOrTab(doc->text[s].ch))
        return {s, 0};
    int k = 1;
    if (doc->text[s].ch == ' ')
        while (k < doc->tabWidth && s + k < doc->length && doc->text[s + k].ch == ' ')
            ++k;
    return removeAt(view, s, k);
}

std::string_view commentMarker(const EditDocument *doc) { return lineCommentMarker(doc->language); }

bool markerAt(const EditDocument *doc, int p, std::string_view marker) {
    if (p + static_cast<int>(marker.size()) > doc->length)
        return false;
    for (size_t i = 0; i < marker.size(); ++i)
        if (doc->text[p + static_cast<int>(i)].ch != static_cast<unsigned char>(marker[i]))
            return false;
    return true;
}

LineChange commentAt(EDITDATA *view, int p, bool comment) {
    std::string_view marker = commentMarker(view->document);
    int n = static_cast<int>(marker.size());
    if (comment)
        return insertAt(view, p, marker.data(), n);
    return markerAt(view->document, p, marker) ? removeAt(view, p, n) : LineChange{p, 0};
}

// After a change on the caret's line only: the anchor goes back where it
// was, moved with the text after the change, and the caret joins it.
void restoreAfterLineChange(EDITDATA *view, int oldAnchor, LineChange change) {
    int a = oldAnchor;
    if (a > change.at)
        a = std::max(change.at, a + change.delta);
    view->anchor = view->caret = std::clamp(a, 0, view->document->length);
}

// The selected lines: from the start of the selection's first line to the
// end of its last, where a selection ending at a line start leaves that line out.
struct LineBlock {
    int low = 0;
    int high = 0;
    int extra = 0;
    bool anchorHigh = false;
};

LineBlock selectedLines(const EDITDATA *view) {
    const EditDocument *doc = view->document;
    LineBlock block;
    block.low = std::min(view->anchor, view->caret);
    block.high = std::max(view->anchor, view->caret);
    block.anchorHigh = view->anchor == block.high;
    if (block.high > 0 && doc->text[block.high - 1].ch == '\n') {
        --block.high;
        block.extra = 1;
    }
    block.low = lineStartOf(doc, block.low);
    block.high = lineEndOf(doc, block.high);
    return block;
}

// Runs change on the start of every line of the block, keeping its end in
// step, then selects the changed lines.
void forEachLine(EDITDATA *view, LineBlock &block, const std::function<LineChange(int)> &change) {
    const EditDocument *doc = view->document;
    for (int s = block.low; s < block.high;) {
        LineChange done = change(s);
        block.high += done.delta;
        int end = lineEndOf(doc, s);
        if (end >= doc->length)
            break;
        s = end + 1;
    }
    int lo = block.low, hi = std::min(block.high + block.extra, doc->length);
    view->anchor = block.anchorHigh ? hi : lo;
    view->caret = block.anchorHigh ? lo : hi;
}

// Indentation counted the simple way: a tab is tabWidth, anything else blank is 1.
int countedIndent(const EditDocument *doc, int s, int limit) {
    int count = 0;
    for (int p = s; p < doc->length && isSpaceOrTab(doc->text[p].ch) && count < limit; ++p)
        count += doc->text[p].ch == '\t' ? doc->tabWidth : 1;
    return count;
}

int smallestIndent(const EditDocument *doc, const LineBlock &block) {
    int m = 10000;
    for (int s = block.low; s < block.high; s = lineEndOf(doc, s) + 1)
        m = std::min(m, countedIndent(doc, s, m));
    return m;
}

// The line start s moved over blanks while the counted indentation is below m.
int pastIndent(const EditDocument *doc, int s, int m) {
    int p = s, count = 0;
    while (count < m && p < doc->length && isSpaceOrTab(doc->text[p].ch)) {
        count += doc->text[p].ch == '\t' ? doc->tabWidth : 1;
        ++p;
    }
    return p;
}

void finishBlockCommand(EDITDATA *view) {
    view->placeCursor();
    view->drawView();
    view->notifyOwner(EN_STATUSCHANGED, 0, 0);
}

unsigned char partnerOf(unsigned char c) {
    switch (c) {
    case '(': return ')';
    case '{': return '}';
    case '[': return ']';
    case ')': return '(';
    case '}': return '{';
    case ']': return '[';
    default: return 0;
    }
}

// Walks from the bracket at b in direction step (+1 or -1) for the bracket
// that pairs with it, passing over literals. Going down, position 0 is not
// looked at; after bracketWalkLimit cells the walk gives up. Answers the
// partner, or 0 when there is none.
int walkForPartner(const EditDocument *doc, int b, int step) {
    unsigned char open = doc->text[b].ch, close = partnerOf(open);
    unsigned char quote = 0;
    int depth = 1;
    int walked = 0;
    for (int p = b + step; (step > 0 ? p < doc->length : p > 0) && walked < bracketWalkLimit; p += step, ++walked) {
        unsigned char c = doc->text[p].ch;
        if (quote != 0) {
            if (c == quote && !escapedAt(doc, p))
                quote = 0;
        } else if ((c == '\'' || c == '"') && !escapedAt(doc, p)) {
            quote = c;
        } else if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            return p;
        }
    }
    return 0;
}

// Whether wouldChange holds for the start of some line of the block.
bool anyLine(const EditDocument *doc, const LineBlock &block, const std::function<bool(int)> &wouldChange) {
    for (int s = block.low; s < block.high; s = lineEndOf(doc, s) + 1)
        if (wouldChange(s))
            return true;
    return false;
}

// Runs a line command as one undo step on the caret's line, or on every
// line of the selection; when no line would change, nothing is recorded.
void changeLines(EDITDATA *view, const std::function<bool(int)> &wouldChange,
                 const std::function<LineChange(int)> &change) {
    EditDocument *doc = view->document;
    bool single = view->anchor == view->caret;
    LineBlock block = single ? LineBlock{lineStartOf(doc, view->anchor), lineEndOf(doc, view->anchor), 0, false}
                             : selectedLines(view);
    if (single ? !wouldChange(block.low) : !anyLine(doc, block, wouldChange))
        return;
    InsertingScope inserting(doc);
    recordMarker(view->document, view->undoPlace(), ukGroupBegin);
    if (single) {
        int oldAnchor = view->anchor;
        restoreAfterLineChange(view, oldAnchor, change(block.low));
    } else {
        forEachLine(view, block, change);
    }
    recordMarker(view->document, view->undoPlace(), ukGroupEnd);
}
}  // namespace

void indentBlock(EDITDATA *view, bool indent) {
    const EditDocument *doc = view->document;
    if (doc->text == nullptr)
        return;
    auto startsBlank = [doc](int s) { return s < doc->length && isSpaceOrTab(doc->text[s].ch); };
    auto wouldChange = [indent, startsBlank](int s) { return indent || startsBlank(s); };
    auto change = [view, indent](int s) { return indent ? indentLine(view, s) : outdentLine(view, s); };
    changeLines(view, wouldChange, change);
    finishBlockCommand(view);
}

void commentBlock(EDITDATA *view, bool comment) {
    const EditDocument *doc = view->document;
    if (doc->text == nullptr)
        return;
    // On one line the marker goes before its first character; on several,
    // at the smallest indentation of them all.
    int m = 0;
    if (view->anchor != view->caret)
        m = smallestIndent(doc, selectedLines(view));
    auto markerPlace = [doc, m, single = view->anchor == view->caret](int s) {
        return single ? pastIndentChars(doc, s) : pastIndent(doc, s, m);
    };
    auto wouldChange = [doc, comment, markerPlace](int s) {
        return comment || markerAt(doc, markerPlace(s), commentMarker(doc));
    };
    auto change = [view, comment, markerPlace](int s) { return commentAt(view, markerPlace(s), comment); };
    changeLines(view, wouldChange, change);
    recolourAfterEdit(view->document, lineStartOf(doc, std::min(view->anchor, view->caret)),
                      lineEndOf(doc, std::max(view->anchor, view->caret)));
    finishBlockCommand(view);
}

void EDITDATA::changeCase(bool upper) {
    EditDocument *doc = document;
    if (doc->text == nullptr)
        return;
    int lo = std::min(anchor, caret), hi = std::max(anchor, caret);
    bool wordAtCaret = lo == hi;
    if (wordAtCaret) {
        if (caret >= doc->length || !isWordChar(doc->text[caret].ch))
            return;
        while (lo > 0 && isWordChar(doc->text[lo - 1].ch))
            --lo;
        while (hi < doc->length && isWordChar(doc->text[hi].ch))
            ++hi;
    }
    auto changed = [upper](unsigned char c) {
        return static_cast<unsigned char>(upper ? (c >= 'a' && c <= 'z' ? c - 32 : c)
                                                : (c >= 'A' && c <= 'Z' ? c + 32 : c));
    };
    bool any = false;
    for (int i = lo; i < hi && !any; ++i)
        any = changed(doc->text[i].ch) != doc->text[i].ch;
    if (!any)
        return;
    int keptCaret = caret;
    if (wordAtCaret) {
        anchor = lo;
        caret = hi;
    }
    UndoEntry *entry = recordSwap(document, undoPlace());
    noteEditPosition(undoPlace(), entry);
    if (entry != nullptr && wordAtCaret)
        entry->flags |= undoKeepsSelection;  // the word was never selected on screen
    if (wordAtCaret)
        anchor = caret = keptCaret;
    for (int i = lo; i < hi; ++i)
        replaceCell(doc, i, changed(doc->text[i].ch));
    doc->modified = 1;
    doc->textChanged = 1;
    // Letter case decides keywords in C, so the words are coloured again.
    recolourAfterEdit(document, lo, hi);
    drawView();
}

void clearBracketMatch(EDITDATA *view) {
    if (view->bracketMark[1] != 0) {
        view->bracketMark[0] = view->bracketMark[1] = 0;
        view->drawView();
    }
}

void matchBracket(EDITDATA *view) {
    const EditDocument *doc = view->document;
    if (doc->text == nullptr || !matchParenthesisSetting() || view->anchor != view->caret || doc->length == 0)
        return;
    int b = std::min(view->caret > 0 ? view->caret - 1 : 0, doc->length - 1);
    unsigned char c = doc->text[b].ch;
    int partner = 0;
    if (c == '(' || c == '{' || c == '[')
        partner = walkForPartner(doc, b, 1);
    else if (c == ')' || c == '}' || c == ']')
        partner = walkForPartner(doc, b, -1);
    if (partner != 0) {
        view->bracketMark[0] = b;
        view->bracketMark[1] = partner;
        view->drawView();
    }
}

void selectWord(EDITDATA *view) {
    const EditDocument *doc = view->document;
    // The bytes of a character outside ASCII count as word characters.
    auto word = [doc](int p) { return isWordChar(doc->text[p].ch) || inMultiByteCharacter(doc, p); };
    if (doc->text == nullptr || view->anchor >= doc->length || !word(view->anchor))
        return;
    while (view->anchor > 0 && word(view->anchor - 1))
        --view->anchor;
    while (view->caret < doc->length && word(view->caret))
        ++view->caret;
}

void centerCaretLine(EDITDATA *view) {
    const EditDocument *doc = view->document;
    if (doc->text == nullptr)
        return;
    int high = std::max(view->anchor, view->caret);
    int rows = 0;
    for (int p = view->topOffset; p < high; ++p)
        rows += doc->text[p].ch == '\n';
    if (high < view->topOffset)
        for (int p = high; p < view->topOffset; ++p)
            rows -= doc->text[p].ch == '\n';
    view->scrollLines(-(view->size.y / 2 - rows));
    view->placeCursor();
}
