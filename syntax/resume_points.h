// Places inside long lines at which colouring can start afresh, so that a
// change far into a long line is coloured again from near it instead of from
// the line's start, and the colouring stops where the colours after the
// change agree with those that were there.
//
// A resume point p holds when nothing the colouring follows runs across it:
// no comment, literal, keyword, number or highlight covers both p - 1 and p,
// and no quote is open at p for the comment markers of its line. Colouring
// the text from p as if a line started there then gives exactly the colours
// that colouring the whole text gives from p on. It is told from the cells:
// the cell before p is a space in the plain colour after a character that is
// neither white space nor the directive character (so no keyword or number
// can hold it), and the quotes of the line are followed to p.
#pragma once

#include <vector>

#include "syntax/text_cell.h"

class ResumePoints {
public:
    // Kept about this many cells apart, on lines longer than half of it.
    static constexpr int spacing = 4096;

    // `removed` cells at pos were replaced by `inserted` ones: the points in
    // what was removed go, those after it move with the text.
    void textChanged(int pos, int removed, int inserted);
    void clear() { points.clear(); }
    bool empty() const { return points.empty(); }

    // The last point at or before pos, or -1.
    int lastAtOrBefore(int pos) const;
    // The first point at or after pos, or -1.
    int firstAtOrAfter(int pos) const;
    // Replaces the points in [from, to) by `found` (ascending, within it).
    void replace(int from, int to, const std::vector<int> &found);

    const std::vector<int> &all() const { return points; }

private:
    std::vector<int> points;  // ascending
};

// What tells a resume point in one language's colouring.
struct ResumeRules {
    unsigned char plain;      // the plain colour byte
    unsigned char directive;  // the directive character, or 0
    bool followsQuotes;       // comment markers in quotes start nothing (C, resource scripts)
};

// Whether the cell before p is a plain-coloured space after a character that
// is neither white space nor the directive character. The quotes of the line
// are not looked at.
bool restsBefore(const TextCell *text, int p, const ResumeRules &rules);

// The resume points of [from, to), whose colours are final, about `spacing`
// apart on the lines longer than half of it. No quote may be open at from
// (a line start or a resume point).
std::vector<int> findResumePoints(const TextCell *text, int from, int to, const ResumeRules &rules);
