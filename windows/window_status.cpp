#include "windows/window_status.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "tv/message_numbers.h"
#include "windows/dwinfo.h"
#include "windows/file_paths.h"
#include "windows/shell_links.h"
#include "windows/window_messages.h"
#include "windows/window_registry.h"

namespace {
void setPart(int part, const std::string &text) {
    if (shell.statusLine != nullptr)
        shell.statusLine->handleMessage(SB_SETTEXT, 0x100 | part, reinterpret_cast<LPARAM>(text.c_str()));
}
}  // namespace

int lineDigits(int n) {
    int digits = 1;
    for (int limit = 9; n > limit && digits < 8; limit = limit * 10 + 9)
        ++digits;
    return digits;
}

std::string relativeName(const std::string &path, const std::string &base) {
    if (base.empty() || path.empty() || path[0] != '/' || path[0] != base[0])
        return path;
    size_t slash = path.rfind('/');
    std::string_view d(path.data(), slash);
    std::string_view f(path.data() + slash + 1);
    size_t baseSlash = base.rfind('/');
    std::string_view b(base.data(), baseSlash);
    size_t i = 0;
    while (i < d.size() && i < b.size() && d[i] == b[i])
        ++i;
    if (i == d.size() && i == b.size())
        return std::string(f);
    if (i == 1)
        return path;  // only the root is common
    // A name that matched only in part is not common: go back to the last whole one.
    bool boundary = (i == d.size() || d[i] == '/') && (i == b.size() || b[i] == '/');
    if (!boundary)
        i = d.rfind('/', i - 1);
    std::string result;
    for (size_t k = i; k < b.size(); ++k)
        if (b[k] == '/')
            result += "../";
    if (i < d.size())
        result.append(d.substr(i + 1)).append("/");
    return result.append(f);
}

std::string nameFromHere(const std::string &path) {
    // The base names a file in the current directory: only its directory part counts.
    return relativeName(path, currentDirectory() + "/-");
}

void updateTitle(DWINFO *window) {
    LRESULT modified = window->editor != nullptr ? window->editor->handleMessage(EM_GETMODIFY, 0, 0) : 0;
    std::string title = nameFromHere(window->path[0] != 0 ? window->path : window->name);
    if (window->editor != nullptr && window->editor->viewNumber != 0)
        title += " (" + std::to_string(window->editor->viewNumber + 1) + ")";
    if (modified != 0)
        title += " *";
    window->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
    if (shell.tabBar != nullptr)
        shell.tabBar->handleMessage(TBM_SETMODIFIED, modified != 0, reinterpret_cast<LPARAM>(window));
}

namespace {
// The status line describes the window that has the keys, never one behind it.
bool isCurrentWindow(const DWINFO *window) { return (window->state & sfSelected) != 0; }

void showFigures(DWINFO *window) {
    auto ask = [window](unsigned msg, LPARAM lParam = 0) { return window->editor->handleMessage(msg, 0, lParam); };
    LRESULT readOnly = ask(EM_GETREADONLY);
    LRESULT modified = ask(EM_GETMODIFY);
    // The lines the caret can stand on: one more than the line feeds.
    LRESULT size = ask(EM_GETDOCLENGTH);
    LRESULT lines = ask(EM_EXLINEFROMCHAR, size) + 1;
    ask(EM_GETLINECOUNT);  // keeps the scroll limit in step with the text
    // Line and column follow the caret, the end of a selection that moves.
    int selection[2] = {0, 0};
    ask(EM_EXGETSEL, reinterpret_cast<LPARAM>(selection));
    LRESULT line = ask(EM_EXLINEFROMCHAR, selection[1]);
    LRESULT insert = ask(EM_GETINSERTMODE);
    LRESULT column = ask(EM_GETCARETCOLUMN);
    setPart(1, "Size: " + std::to_string(size));
    setPart(2, "Lines: " + std::to_string(lines));
    setPart(3, "Line: " + std::to_string(line + 1));
    setPart(4, "Col: " + std::to_string(column + 1));
    setPart(5, insert != 0 ? "INS" : "OVR");
    setPart(6, readOnly != 0 ? "RDONLY" : modified != 0 ? "MOD" : "    ");
}
}  // namespace

void updateStatus(DWINFO *window) {
    if (window->editor == nullptr)
        return;
    auto ask = [window](unsigned msg, LPARAM lParam = 0) { return window->editor->handleMessage(msg, 0, lParam); };
    if (isCurrentWindow(window))
        showFigures(window);
    updateTitle(window);
    // The document's other windows show whether it is modified as well.
    for (DWINFO *other = windowChain; other != nullptr; other = other->nextWindow)
        if (other != window && showsDocument(other, window->editor->document))
            updateTitle(other);

    LINEWND *pane = window->lineNumbers;
    if (pane == nullptr)
        return;
    int first = static_cast<int>(ask(EM_GETFIRSTVISIBLELINE)) + 1;
    // Wide enough for the last line from the start, so scrolling never shifts the text.
    const EditDocument *doc = window->editor->document;
    int digits = std::max(2, lineDigits(doc != nullptr ? doc->lineFeeds + 1 : 1));
    if (digits != pane->digits)
        window->handleMessage(DW_SETLINEDIGITS, static_cast<WPARAM>(digits), 0);
    pane->firstLine = first;
    pane->drawView();
}

void blankStatus(const DWINFO *window) {
    if (!isCurrentWindow(window))
        return;
    for (int part = 1; part <= 4; ++part)
        setPart(part, "    ");
}
