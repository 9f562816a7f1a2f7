#include "windows/dwinfo.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/messages.h"
#include "settings/pennix_cfg.h"
#include "syntax/languages.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "windows/shell_links.h"
#include "windows/window_messages.h"

const char createUntitled[] = "new";

namespace {
bool samePath(const char *a, const char *b) {
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

void copyPath(char (&dest)[maxPathBuffer], const char *src) {
    std::snprintf(dest, sizeof dest, "%s", src);
}
}  // namespace

void detectLanguage(DWINFO *window) {
    window->handleMessage(EM_SETLANGUAGE, 0, languageFromName(window->path));
}

DWINFO::DWINFO(TMessageTarget *anApplication, const TRect &bounds, const OpenRequest *request, const void *creation)
    : TWindow(bounds, "", wnNoNumber), application(anApplication) {
    options |= ofFirstClick;
    pendingRequest = request;
    handleMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(creation));
    pendingRequest = nullptr;
}

DWINFO::~DWINFO() { handleMessage(WM_CLOSE, 0, 0); }

void DWINFO::shutDown() {
    // Unregister while the views still exist; the destructor's WM_CLOSE then finds nothing to do.
    handleMessage(WM_CLOSE, 0, 0);
    editor = nullptr;
    lineNumbers = nullptr;
    hScrollBar = vScrollBar = nullptr;
    TWindow::shutDown();
}

bool DWINFO::isRegistered() const { return windowChain == this || prevWindow != nullptr; }

void DWINFO::create(const OpenRequest *request, const void *creation) {
    bool untitled = creation == createUntitled;
    auto *shared = untitled ? nullptr : static_cast<EDITDATA *>(const_cast<void *>(creation));
    if (untitled || request == nullptr) {
        copyPath(name, "New File");
        path[0] = 0;
    } else {
        copyPath(name, request->name);
        copyPath(path, request->path);
    }
    handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));

    int w = size.x, h = size.y;
    lineNumbers = new LINEWND(TRect(1, 1, 9, h - 1), nullptr);
    hScrollBar = standardScrollBar(sbHorizontal);
    vScrollBar = standardScrollBar(sbVertical);
    int x = 1;
    if (getBoolSetting("LINE_NUMBERS")) {
        x = lineNumbers->digits + 2;
        lineNumbers->show();
    } else {
        lineNumbers->hide();
    }
    editor = new EDITDATA(TRect(x, 1, w - 1, h - 1), hScrollBar, vScrollBar, shared);
    editor->ownerWindow = this;
    lineNumbers->editor = editor;
    insert(lineNumbers);
    insert(editor);

    gotoLine = request != nullptr && !untitled && shared == nullptr ? request->gotoLine : -1;
    if (!untitled && shared == nullptr) {
        if (request != nullptr && request->addToRecent) {
            settings.getMru().add(path, name, false);
            settings.getMru().buildMenu(shell.reopenItem, nullptr);
            settings.markModified();
        }
        if (gotoLine != -1)
            command(wcGotoLine, gotoLine);
        detectLanguage(this);
    } else {
        saveWithCrLf = true;
    }

    nextWindow = windowChain;
    prevWindow = nullptr;
    if (windowChain != nullptr)
        windowChain->prevWindow = this;
    windowChain = this;

    handleMessage(DW_SETLINEDIGITS, 2, 0);

    tellTabBar(TBM_ADDTAB);
    windowList.add(path, name, true);
    windowList.buildMenu(nullptr, nullptr);
}

void DWINFO::tellTabBar(unsigned msg) {
    if (shell.tabBar == nullptr)
        return;
    // The tab shows the path, and which view of the document this is when it is not the first.
    std::string text = path;
    if (editor != nullptr && editor->viewNumber != 0)
        text += " (" + std::to_string(editor->viewNumber + 1) + ")";
    shell.tabBar->handleMessage(msg, reinterpret_cast<WPARAM>(text.c_str()), reinterpret_cast<LPARAM>(this));
}

void DWINFO::layout(TPoint s) {
    int d = lineNumbers->digits;
    if (getBoolSetting("LINE_NUMBERS")) {
        lineNumbers->changeBounds(TRect(1, 1, d + 2, s.y - 1));
        editor->changeBounds(TRect(d + 2, 1, s.x - 1, s.y - 1));
        lineNumbers->show();
    } else {
        lineNumbers->hide();
        editor->changeBounds(TRect(1, 1, s.x - 1, s.y - 1));
    }
}

void DWINFO::changeBounds(const TRect &bounds) {
    // The pane and the editor view do not grow with the window by themselves
    // (their grow modes are 0): WM_SIZE lays them out for the new size.
    TRect r = bounds;
    handleMessage(WM_SIZE, 0, reinterpret_cast<LPARAM>(&r));
    TWindow::changeBounds(bounds);
}

void DWINFO::unregister() {
    if (!isRegistered())
        return;
    if (shell.tabBar != nullptr)
        shell.tabBar->handleMessage(TBM_REMOVETAB, 0, reinterpret_cast<LPARAM>(this));
    windowList.remove(path);
    windowList.buildMenu(nullptr, nullptr);
    if (prevWindow != nullptr)
        prevWindow->nextWindow = nextWindow;
    else
        windowChain = nextWindow;
    if (nextWindow != nullptr)
        nextWindow->prevWindow = prevWindow;
    nextWindow = prevWindow = nullptr;
    if (application != nullptr)
        application->handleMessage(AM_WINDOWGONE, 0, reinterpret_cast<LPARAM>(this));
}

void DWINFO::closeWindow() {
    if (!isRegistered())
        return;
    // Parts 1 to 4 of the status line describe the current document.
    if (shell.statusLine != nullptr)
        for (int part = 1; part <= 4; ++part)
            shell.statusLine->handleMessage(SB_SETTEXT, 0x100 | part, reinterpret_cast<LPARAM>(""));
    handleMessage(WM_DESTROY, 0, 0);
}

void DWINFO::handleEvent(TEvent &event) {
    // The close icon and Alt+F3 ask the save question like File Close does.
    if (event.what == evCommand && event.message.command == cmClose &&
        (event.message.infoPtr == nullptr || event.message.infoPtr == this) && !(state & sfModal)) {
        clearEvent(event);
        if (command(wcClose, 0) != idCancel && !isRegistered())
            close();
        return;
    }
    TWindow::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmReceivedFocus && event.message.infoPtr == this) {
        if (shell.tabBar != nullptr)
            shell.tabBar->handleMessage(TBM_SELECTTAB, 0, reinterpret_cast<LPARAM>(this));
        if (application != nullptr)
            application->handleMessage(AM_SETCURRENTWINDOW, 0, reinterpret_cast<LPARAM>(this));
        refresh();
    }
}

LRESULT DWINFO::toEditor(unsigned msg, WPARAM wParam, LPARAM lParam) {
    return editor != nullptr ? editor->handleMessage(msg, wParam, lParam) : 0;
}

void DWINFO::resetSearch() {}

void DWINFO::refresh() { drawView(); }

int DWINFO::querySave() {
    if (toEditor(EM_GETMODIFY) == 0)
        return idNo;
    char text[maxPathBuffer + 64];
    std::snprintf(text, sizeof text, "File %s has changed.  Do you wish to save it?", name);
    switch (messageBox(text, mfConfirmation | mfYesButton | mfNoButton)) {
    case cmYes: return idYes;
    case cmNo: return idNo;
    default: return idCancel;
    }
}

int DWINFO::save() {
    if (toEditor(EM_GETMODIFY) == 0)
        return 0;
    if (path[0] == 0)
        return saveAs();
    return 0;
}

int DWINFO::saveAs() { return 0; }

void DWINFO::gotoLineNumber(int line) {
    int p = static_cast<int>(toEditor(EM_LINEINDEX, static_cast<WPARAM>(line - 1)));
    int pair[2] = {p, p};
    toEditor(EM_HIDESELECTION, 1);
    toEditor(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(pair));
    toEditor(EM_SCROLLCARET, 0, 1);
    toEditor(EM_HIDESELECTION, 0);
    refresh();
}

LRESULT DWINFO::command(unsigned code, LPARAM lParam) {
    switch (code) {
    case wcSave: return save();
    case wcSaveAs: return saveAs();
    case wcIsFile: {
        auto *request = reinterpret_cast<const OpenRequest *>(lParam);
        return request != nullptr && samePath(request->path, path) ? toEditor(EM_GETEDITVIEW) : 0;
    }
    case wcToEditor: return toEditor(WM_COMMAND, code, lParam), 0;
    case wcNewView: {
        OpenRequest request;
        copyPath(request.name, name);
        copyPath(request.path, path);
        request.gotoLine = -1;
        request.addToRecent = false;
        if (application != nullptr)
            application->handleMessage(AM_OPENWINDOW, 1, reinterpret_cast<LPARAM>(&request));
        return 0;
    }
    case wcAskGotoLine: {
        char text[8] = "";
        if (inputBox("Goto Line", "Enter Line Number", text, sizeof text) == cmOK)
            if (long line = std::strtol(text, nullptr, 10); line != 0)
                command(wcGotoLine, line);
        return 0;
    }
    case wcGotoLine: gotoLineNumber(static_cast<int>(lParam)); return 0;
    case wcRefresh: refresh(); return 0;
    case wcQuerySave: return querySave();
    case wcClose: {
        int a = querySave();
        if (a == idYes) {
            if (save() != 0)
                handleMessage(WM_CLOSE, 0, 0);
        } else if (a == idNo) {
            handleMessage(WM_CLOSE, 0, 0);
        }
        return a;
    }
    case wcUndo: resetSearch(); toEditor(WM_UNDO); return 0;
    case wcRedo: resetSearch(); toEditor(EM_REDOSTEP); return 0;
    case wcCut: resetSearch(); toEditor(WM_CUT); return 0;
    case wcCopy: toEditor(WM_COPY); return 0;
    case wcPaste: resetSearch(); toEditor(WM_PASTE); return 0;
    case wcSelectAll: toEditor(EM_SETSEL, 0, -1); return 0;
    case wcToUpper: toEditor(EM_UPPERCASE); return 0;
    case wcToLower: toEditor(EM_LOWERCASE); return 0;
    case wcComment: toEditor(EM_COMMENTBLOCK, 0, 1); return 0;
    case wcUncomment: toEditor(EM_COMMENTBLOCK, 0, 0); return 0;
    case wcIndent: toEditor(EM_INDENTBLOCK, 0, 1); return 0;
    case wcOutdent: toEditor(EM_INDENTBLOCK, 0, 0); return 0;
    case EN_VIEWCLICKED:
        select();
        if (editor != nullptr)
            editor->select();
        setState(sfFocused, true);
        return 0;
    case EN_TEXTCHANGED: resetSearch(); return 0;
    default: return 0;
    }
}

LRESULT DWINFO::handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        create(pendingRequest, reinterpret_cast<const void *>(lParam));
        return 0;
    case WM_DESTROY:
        unregister();
        return 0;
    case WM_SIZE: {
        auto *r = reinterpret_cast<const TRect *>(lParam);
        if (r != nullptr && editor != nullptr && lineNumbers != nullptr)
            layout(r->b - r->a);
        return toEditor(WM_SIZE, wParam, lParam);
    }
    case WM_SETTEXT:
        title = lParam != 0 ? reinterpret_cast<const char *>(lParam) : "";
        if (frame != nullptr)
            frame->drawView();
        return 0;
    case WM_CLOSE:
        closeWindow();
        return 0;
    case EM_CANUNDO:
    case EM_CANREDO:
        return toEditor(msg, wParam, lParam);
    case WM_COMMAND:
        return command(static_cast<unsigned>(wParam & 0xFFFF), lParam);
    case EN_LINESCHANGED:
        resetSearch();
        return 0;
    case EN_STATUSCHANGED:
        refresh();
        return 0;
    case DW_SETLINEDIGITS:
        if (wParam != 0 && lineNumbers != nullptr)
            lineNumbers->digits = static_cast<int>(wParam);
        if (editor != nullptr && lineNumbers != nullptr) {
            // The pane and the view always fill the frame's inside, so only the
            // pane's width and visibility change here.
            layout(size);
            editor->drawView();
            lineNumbers->drawView();
        }
        return 0;
    case DW_RETITLE:
        tellTabBar(TBM_SETTABTEXT);
        return 0;
    case DW_GETNAME:
        return reinterpret_cast<LRESULT>(name);
    case DW_GETPATH:
        return reinterpret_cast<LRESULT>(path);
    default:
        return msg >= 1024 ? toEditor(msg, wParam, lParam) : 0;
    }
}
