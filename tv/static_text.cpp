/*
 * Draws the fixed texts of a dialog. wrapText splits a string into screen lines by display
 * columns, and TStaticText paints those lines over its whole area. TLabel paints a single line
 * with a hot letter and moves focus to its linked view on a click or its hot key. It relights
 * itself whenever its link gains or loses focus.
 */
#include "tv/static_text.h"

#include "tv/button.h"
#include "tv/utf8.h"

namespace {
const TPalette staticTextPalette("\x06", 1);
// Normal text, selected text, normal and selected hot letter.
const TPalette labelPalette("\x07\x08\x09\x09", 4);
}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width <= 0)
        return lines;
    size_t start = 0;
    // Testing start <= size lets a text ending in '\n' yield a final empty line, and lets an empty
    // text yield one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (utf8::columns(para) > width) {
            // At the last space that leaves the line within the width, else
            // after as many characters as fit.
            size_t fits = utf8::fitColumns(para, width).size();
            auto cut = para.rfind(' ', fits);
            // With no space, or only a space at index 0, the cut falls at the fit, and at least
            // one byte is taken so the loop always advances. Example: width 5 and "hello world"
            // give fits 5 and rfind(' ', 5) 5, so take is 5 and the line is "hello". The space is
            // then stripped, leaving "world".
            size_t take = cut == std::string_view::npos || cut == 0 ? std::max<size_t>(fits, 1) : cut;
            lines.emplace_back(para.substr(0, take));
            para.remove_prefix(take);
            while (!para.empty() && para.front() == ' ')
                para.remove_prefix(1);
        }
        lines.emplace_back(para);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

TStaticText::TStaticText(const TRect &bounds, std::string_view aText) : TView(bounds), text(aText) {
    growMode |= gfGrowHiX;
}

const TPalette &TStaticText::getPalette() const { return staticTextPalette; }

void TStaticText::draw() {
    uchar colour = getColor(1);
    // A line that starts with character 3 is centred.
    std::vector<std::string> lines = wrapText(getText(), size.x);
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', colour, size.x);
        // Lines beyond size.y are dropped, and rows beyond the last line stay blank.
        if (y < static_cast<int>(lines.size())) {
            std::string_view line = lines[static_cast<size_t>(y)];
            int x = 0;
            if (!line.empty() && line.front() == '\x03') {
                line.remove_prefix(1);
                // Centring uses (width - columns) / 2, never below 0. For example, a 6-column line
                // in a 20-wide view starts at column 7.
                x = std::max(0, (size.x - utf8::columns(line)) / 2);
            }
            b.moveStr(x, line, colour);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

TLabel::TLabel(const TRect &bounds, std::string_view aText, TView *aLink) : TStaticText(bounds, aText), link(aLink) {
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

void TLabel::shutDown() {
    link = nullptr;
    TStaticText::shutDown();
}

const TPalette &TLabel::getPalette() const { return labelPalette; }

void TLabel::draw() {
    // Each pair holds normal text in its low byte and the hot letter in its high byte. The lit
    // pair is used while the linked view has focus.
    TAttrPair colours = light ? getColorPair(0x0402) : getColorPair(0x0301);
    TDrawBuffer b;
    b.moveChar(0, ' ', static_cast<uchar>(colours & 0xFF), size.x);
    // The text starts at column 1, leaving a blank cell before it.
    if (!text.empty())
        b.moveCStr(1, text, colours);
    writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent &event) {
    // Only a link that is selectable and not disabled gets focus, but the event is consumed either
    // way.
    if (link != nullptr && (link->options & ofSelectable) && !(link->state & sfDisabled))
        link->focus();
    clearEvent(event);
}

void TLabel::handleEvent(TEvent &event) {
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (matchesHotKey(this, event, text)) {
        focusLink(event);
    } else if (event.what == evBroadcast && link != nullptr &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        // These broadcasts come from TView::setState whenever any sibling gains or loses focus, so
        // the link's own focus bit is read instead of trusting the sender.
        light = (link->state & sfFocused) != 0;
        drawView();
    }
}
