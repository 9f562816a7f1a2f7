#include "editor/view_colouring.h"

#include <algorithm>

#include "editor/edit_document.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"

namespace {
// Colouring goes ahead by at least this many cells, so scrolling down does
// not colour line by line.
constexpr int colourAhead = 1 << 18;
// Cells shown this far past the final colours are coloured as a far part of
// their own, from a restart found without colouring what lies between.
constexpr int farAway = 1 << 20;
// A far part is coloured this far past what is shown.
constexpr int farAhead = 1 << 16;

bool colouring(const EditDocument *doc) {
    return doc->text != nullptr && doc->language != 0 && colorizeSetting();
}

// Moves the final part on to where a colouring stopped.
void colouredUpTo(EditDocument *doc, int stop) {
    doc->colouredTo = std::max(doc->colouredTo, stop < doc->length ? stop + 1 : doc->length);
}

bool hasFarPart(const EditDocument *doc) { return doc->farTo > doc->farFrom; }

RestartPoints::Text restartText(const EditDocument *doc) {
    return {doc->text, doc->length, doc->language, doc->highlight};
}

// A line start at or before pos at which colouring starts afresh: searched
// from the nearest one known (in the final colours or kept), keeping the
// points found on the way.
int restartBefore(EditDocument *doc, int pos) {
    const RestartPoints::Text text = restartText(doc);
    const int from = std::max(colourRestartBefore(doc->text, std::min(doc->colouredTo, pos)),
                              doc->restartPoints.nearestBefore(text, pos));
    return doc->restartPoints.stepTowards(text, from, pos);
}

// Colours [start, end) of the far part where start is a restart, with what
// runs on past end: answers where the colours stop being final.
int colourFrom(EditDocument *doc, int start, int end) {
    const int stop =
        colorizeRange(doc->text, start, end, doc->language, doc->background, doc->highlight, doc->resumePoints);
    return stop < doc->length ? stop + 1 : doc->length;
}

// Colours from start, a restart past the final colours, to what is shown up
// to `to`, joining the far part when they meet.
void colourFarPart(EditDocument *doc, int start, int to) {
    // The line end before a restart is plain in the final colours; so marked,
    // the colouring starts there and not after older colours before it.
    doc->text[start - 1].colour = doc->plainColour();
    const int target = static_cast<int>(std::min<long long>(doc->length, 0LL + to + farAhead));
    if (hasFarPart(doc) && (start > doc->farTo || target < doc->farFrom - 1))
        dropFarPart(doc);
    if (!hasFarPart(doc)) {
        doc->farFrom = start;
        doc->farTo = colourFrom(doc, start, target);
        return;
    }
    if (start < doc->farFrom) {  // up to the line end before the far part, which is fresh
        colourFrom(doc, start, doc->farFrom - 1);
        doc->farFrom = start;
    }
    if (target > doc->farTo)
        doc->farTo = colourFrom(doc, doc->farTo, target);
}

// The prefix of final colours reaches the far part: the two become one.
bool joinFarPart(EditDocument *doc, int target) {
    if (!hasFarPart(doc) || target < doc->farFrom - 1)
        return false;
    if (doc->colouredTo < doc->farFrom)
        colouredUpTo(doc, colorizeRange(doc->text, doc->colouredTo, doc->farFrom - 1, doc->language, doc->background,
                                        doc->highlight, doc->resumePoints));
    doc->colouredTo = std::max(doc->colouredTo, doc->farTo);
    doc->farFrom = doc->farTo = 0;
    return true;
}

// A colouring of the prefix that ran into the far part coloured it as it
// was: the far part's colours beyond are final too, and the two become one.
void absorbFarPart(EditDocument *doc) {
    if (hasFarPart(doc) && doc->colouredTo >= doc->farFrom) {
        doc->colouredTo = std::max(doc->colouredTo, doc->farTo);
        doc->farFrom = doc->farTo = 0;
    }
}

// Colours again after an edit in [start, end) of a part whose colours are
// final up to `to`.
void recolourPart(EditDocument *doc, int start, int end, int &to) {
    if (end - start > colourAhead) {
        // A large change (a paste, an undo of a Replace All) is coloured
        // only as far as something looks: the final part ends before it.
        int restart = colourRestartBefore(doc->text, start);
        paintCells(doc->text, restart, std::min(to, doc->length) - restart, doc->plainColour());
        to = restart;
        return;
    }
    to = std::max(to, colourFrom(doc, start, end));
}
}  // namespace

void dropFarPart(EditDocument *doc) {
    if (hasFarPart(doc) && doc->text != nullptr)
        paintCells(doc->text, doc->farFrom, std::min(doc->farTo, doc->length) - doc->farFrom, doc->plainColour());
    doc->farFrom = doc->farTo = 0;
}

void forgetColours(EditDocument *doc) {
    doc->colouredTo = 0;
    doc->farFrom = doc->farTo = 0;
    doc->restartPoints.clear();
    doc->resumePoints.clear();
}

bool layRestartPointsAhead(EditDocument *doc) {
    return doc != nullptr && colouring(doc) && doc->restartPoints.layAhead(restartText(doc));
}

void colorizeAll(EditDocument *doc) {
    if (doc != nullptr && doc->text != nullptr) {
        // Only the colours made final so far can differ from plain.
        paintCells(doc->text, 0, std::min(doc->colouredTo, doc->length), doc->plainColour());
        dropFarPart(doc);
        forgetColours(doc);
    }
}

void ensureColoured(EditDocument *doc, int offset) {
    if (doc == nullptr || doc->colouredTo >= std::min(offset, doc->length))
        return;
    if (!colouring(doc)) {
        doc->colouredTo = doc->length;
        return;
    }
    TextCell *text = doc->text;
    int target = static_cast<int>(
        std::min<long long>(doc->length, std::max<long long>(offset, 0LL + doc->colouredTo + colourAhead)));
    if (joinFarPart(doc, target)) {
        ensureColoured(doc, offset);
        return;
    }
    int limit = static_cast<int>(std::min<long long>(doc->length, 0LL + target + colourAhead));
    int lineEnd = target;
    while (lineEnd < limit && text[lineEnd].ch != '\n')
        ++lineEnd;
    if (lineEnd == limit && limit < doc->length) {
        // Inside a line far longer than a step: it is coloured as far as the
        // target, from the last resume point found on it.
        colorizeLinePart(text, doc->colouredTo, target, doc->language, doc->background, doc->highlight,
                         doc->resumePoints);
        doc->colouredTo = target;
        absorbFarPart(doc);
        return;
    }
    colouredUpTo(doc,
                 colorizeRange(text, doc->colouredTo, target, doc->language, doc->background, doc->highlight,
                               doc->resumePoints, true));
    absorbFarPart(doc);
}

void ensureColouredBetween(EditDocument *doc, int from, int to) {
    if (doc == nullptr || doc->colouredTo >= std::min(to, doc->length))
        return;
    if (!colouring(doc) || from - doc->colouredTo < farAway) {
        ensureColoured(doc, to);
        return;
    }
    if (hasFarPart(doc) && doc->farFrom <= from && std::min(to, doc->length) <= doc->farTo)
        return;
    const int start = restartBefore(doc, from);
    if (start <= doc->colouredTo)
        ensureColoured(doc, to);
    else
        colourFarPart(doc, start, to);
}

void recolourAfterEdit(EditDocument *doc, int start, int end) {
    if (doc == nullptr || !colouring(doc))
        return;
    if (start <= doc->colouredTo) {
        recolourPart(doc, start, end, doc->colouredTo);
        absorbFarPart(doc);
    } else if (hasFarPart(doc) && start >= doc->farFrom && start <= doc->farTo)
        recolourPart(doc, start, end, doc->farTo);
    if (doc->farTo <= doc->farFrom)
        doc->farFrom = doc->farTo = 0;
}

void colorizeAroundCaret(EditDocument *doc, int anchor) { recolourAfterEdit(doc, anchor, anchor); }
