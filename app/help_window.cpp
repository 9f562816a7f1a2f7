/*
 * Builds the help text once from a table of key and text rows, and shows it in a scrolling view
 * inside a modal dialog. buildLines turns the rows into fixed strings at static initialisation,
 * and both helpLines and HelpView read those strings. HelpView's vertical limit is the line count,
 * and draw writes the lines from delta.y down. helpWindow sizes a dialog to the desktop, puts the
 * view and a vertical scroll bar in it, and runs it until it is closed.
 */
#include "app/help_window.h"

#include <algorithm>

#include "app/pennix.h"
#include "tv/dialog.h"
#include "tv/draw_buffer.h"
#include "tv/frame.h"

namespace {
// Headings stand alone; a key's text starts in one column; an empty key
// goes on with the text of the key above.
struct Row {
    // A null key makes the text a line of its own, unindented; an empty key indents the text to
    // the text column with nothing before it.
    const char *key;  // null for a heading or a plain line
    const char *text;
};

const Row rows[] = {
    {nullptr, "Editing"},
    {"Arrows, Home, End", "move the caret; with Shift they select"},
    {"PgUp, PgDn", "a page up or down"},
    {"Ctrl+Left, Ctrl+Right", "a word left or right"},
    {"Ctrl+Home", "start of the text, the view to the top"},
    {"Ctrl+PgUp", "start of the text"},
    {"Ctrl+End, Ctrl+PgDn", "end of the text"},
    {"Ctrl+P", "start selecting; the next key without Shift ends it"},
    {"Ctrl+A", "select all"},
    {"Ctrl+T", "centre the caret's line in the window"},
    {"Ins", "insert or overwrite"},
    {"Enter", "new line, indented like the one above"},
    {"Tab, Shift+Tab", "indent, outdent; on a selection of several"},
    {"", "lines they indent or outdent every line"},
    {"Backspace, Del", "delete before or at the caret, or the selection"},
    {"Ctrl+L", "page break"},
    {"Ctrl+Z, Ctrl+Y", "undo, redo"},
    {"Ctrl+X, Shift+Del", "cut"},
    {"Ctrl+C, Ctrl+Ins", "copy"},
    {"Ctrl+V, Shift+Ins", "paste"},
    {nullptr, ""},
    {nullptr, "Files and search"},
    {"Ctrl+N", "new file"},
    {"Ctrl+O", "open a file"},
    {"Ctrl+S", "save"},
    {"Ctrl+F, Ctrl+H", "find, replace"},
    {"F3", "find next"},
    {"Ctrl+G", "go to a line"},
    {"Alt+O", "options"},
    {nullptr, ""},
    {nullptr, "Windows and menus"},
    {"F10", "the menu bar; Alt+F, Alt+E, Alt+S, Alt+W and"},
    {"", "Alt+H open a menu, an item's red letter"},
    {"", "picks it, Esc leaves"},
    {"F6, Shift+F6", "next, previous window"},
    {"F5", "zoom the window"},
    {"Ctrl+F5", "move the window with the arrows, size it"},
    {"", "with Shift+arrows, Enter ends"},
    {"Alt+F3", "close the window"},
    {"F1", "this help"},
    {"Alt+X", "quit"},
    {nullptr, ""},
    {nullptr, "Mouse"},
    {"Click", "put the caret there"},
    {"Drag", "select"},
    {"Double click", "select the word"},
    {"Wheel", "scroll the window under the mouse"},
    {"Title bar", "drag to move the window; its corner sizes it"},
    {"[\xFE] [\x18]", "close, zoom the window"},
    {"Tab bar", "choose a document; [\xFE] closes it,"},
    {"", "[\x19] lists every document"},
    {"Scroll bars", "scroll"},
    {nullptr, ""},
    {nullptr, "Regular expressions (Find with \"Regexp Search\")"},
    {".", "any character but a space, tab or line end"},
    {"[abc] [a-z] [^0-9]", "one of a class; [:alpha:], [:digit:],"},
    {"", "[:space:] ... inside the brackets"},
    {"x* x+ x?", "x any number of times, at least once, at"},
    {"", "most once; x is one character or class"},
    {"x\\{m,n\\}", "x from m to n times"},
    {"a|b|[0-9]", "one of single characters or classes"},
    {"^ $", "line start; line end, which takes the line"},
    {"", "end with it"},
    {"\\( \\)", "a group; groups count from 0: \\0 is the"},
    {"", "text of the first group, \\1 of the second"},
    {"\\b \\w \\W", "word boundary, word start, word end"},
    {"\\< \\>", "one word character, one other character"},
    {"\\. \\* \\[ \\\\", "the character itself"},
    {nullptr, "  Repeats take all they can and never give any back, and .* is"},
    {nullptr, "  not allowed: Wildcard Search, where * is any run within a line"},
    {nullptr, "  and ? one character, is the way to match any run."},
};

std::vector<std::string> buildLines() {
    constexpr std::size_t textColumn = 26;
    std::vector<std::string> built;
    for (const Row &row : rows) {
        if (row.key == nullptr) {
            built.emplace_back(row.text);
            continue;
        }
        std::string line = "  " + std::string(row.key);
        // "F3" gives a 4-character line that is padded to 26; a 24-character key gives 26, which
        // is padded to 27 so that a space still separates key and text.
        line.resize(std::max(textColumn, line.size() + 1), ' ');
        built.push_back(line + row.text);
    }
    return built;
}

const std::vector<std::string> lines = buildLines();

class HelpView : public TScroller {
public:
    HelpView(const TRect &bounds, TScrollBar *bar) : TScroller(bounds, nullptr, bar) {
        growMode = gfGrowHiX | gfGrowHiY;
        // The width is the view's own, so the view never scrolls sideways.
        setLimit(size.x, static_cast<int>(lines.size()));
    }

    void draw() override {
        auto colour = static_cast<uchar>(getColor(1));
        for (int y = 0; y < size.y; ++y) {
            TDrawBuffer b;
            b.moveChar(0, ' ', colour, size.x);
            // delta.y is the top line shown, so row y shows line delta.y + y; rows past the end
            // stay blank apart from the fill.
            std::size_t line = static_cast<std::size_t>(delta.y + y);
            if (line < lines.size())
                b.moveStr(1, lines[line], colour);
            writeLine(0, y, size.x, 1, b);
        }
    }

    // The base scroller sees the event first; the keys below then set a new top line and consume
    // the event, and any other key is left for the dialog.
    void handleEvent(TEvent &event) override {
        TScroller::handleEvent(event);
        if (event.what != evKeyDown)
            return;
        // A page keeps one line of the previous page in view; a one-row view still moves one line.
        int page = std::max(size.y - 1, 1), top = delta.y;
        switch (event.keyDown.keyCode) {
        case kbUp: --top; break;
        case kbDown: ++top; break;
        case kbPgUp: top -= page; break;
        case kbPgDn: top += page; break;
        case kbHome:
        case kbCtrlHome:
        case kbCtrlPgUp: top = 0; break;
        case kbEnd:
        case kbCtrlEnd:
        // limit.y lies past the last possible top line; the clamp below pulls it back to the last
        // full page.
        case kbCtrlPgDn: top = limit.y; break;
        default: return;
        }
        scrollTo(0, std::clamp(top, 0, std::max(limit.y - size.y, 0)));
        clearEvent(event);
    }
};
}  // namespace

const std::vector<std::string> &helpLines() { return lines; }

void helpWindow(Pennix &app) {
    // Without a desktop, the application's own extent is used.
    TRect desk = TProgram::deskTop != nullptr ? TProgram::deskTop->getExtent() : app.getExtent();
    // On a tiny desktop the window keeps a usable size and is cut by the screen.
    int w = std::clamp(desk.b.x - desk.a.x, 20, 76), h = std::max(desk.b.y - desk.a.y, 6);
    auto *dialog = new TDialog(centredOnDesktop(w, h), "Keys");
    auto *bar = dialog->standardScrollBar(sbVertical);
    // The view fills the inside of the frame, one cell in from each edge, and its growMode makes
    // it grow with the dialog.
    auto *view = new HelpView(TRect(1, 1, w - 1, h - 1), bar);
    dialog->insert(view);
    view->select();
    // No data record is passed and the ending command is ignored; the call returns once the dialog
    // is closed.
    app.executeDialog(dialog, nullptr);
}
