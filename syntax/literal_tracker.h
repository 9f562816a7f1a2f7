// Following the quotes of a line, for the classic colouring's comment
// starts: a comment marker inside a quoted literal opened on its line does
// not start a comment. Shared by the colouring and the restart search, which
// must agree on it exactly.
#pragma once

#include <algorithm>

#include "syntax/cell_scan.h"
#include "syntax/text_cell.h"

// Whether a comment start lies in a quoted literal opened before it on its
// line. Asked for positions in ascending order, it follows the line forward
// instead of scanning it again from its start, so a long line stays linear.
class LiteralTracker {
public:
    // closedAt: a cell of a line at which no literal is open (a line start,
    // or a resume point), from which the line is followed instead of from its
    // start; -1 when none is known.
    explicit LiteralTracker(const TextCell *cells, int closedAt = -1) : text(cells), next(closedAt) {}

    bool insideLiteral(int pos) {
        // Back to the line start, or to where the line was followed up to.
        int back = cellscan::lineStartAt(text, pos, std::max(next, 0));
        if (back > next || next < 0 || pos < next) {
            next = cellscan::lineStartAt(text, std::min(back, pos));
            open = 0;
        }
        for (; next < pos; ++next) {
            unsigned char c = text[next].ch;
            if (c == '\n')
                open = 0;
            else if (!open) {
                if (c == '\'' || c == '"')
                    open = c;
            } else if (c == open && !(next > 0 && text[next - 1].ch == '\\')) {
                open = 0;
            }
        }
        return open != 0;
    }

private:
    const TextCell *text;
    int next = -1;  // the cell up to which the line has been followed
    unsigned char open = 0;
};
