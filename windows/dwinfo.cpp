/*
 * Implements an editor window: a TWindow holding a line-number pane, two scroll bars and an
 * EDITDATA editor view, all driven by Windows-style messages through handleMessage. Construction
 * sends WM_CREATE. This names the window, builds its views, loads the file unless the window is
 * untitled or shares an open document, and then enters the window in the registry chain. The close
 * paths lead through WM_CLOSE and closeWindow to WM_DESTROY, which takes the window out of that
 * chain. command dispatches window commands, relaying some of them to the editor through a table.
 * Saving compares disk stamps, so that a file changed by another program is overwritten only after
 * the user confirms it.
 */
#include "windows/dwinfo.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "tv/message_numbers.h"
#include "search/search_messages.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"
#include "tv/file_dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "windows/file_io.h"
#include "windows/file_paths.h"
#include "windows/shell_links.h"
#include "windows/window_registry.h"
#include "windows/window_messages.h"
#include "windows/window_status.h"

namespace {
// snprintf truncates a source that is too long and always ends the buffer with a NUL.
void copyPath(char (&dest)[maxPathBuffer], const char *src) { std::snprintf(dest, sizeof dest, "%s", src); }
}  // namespace

void detectLanguage(DWINFO *window) {
    // A name that tells nothing leaves the choice to a "#!" first line.
    const EditDocument *doc = window->editor != nullptr ? window->editor->document : nullptr;
    // The document's text is passed only when an editor and a document exist, so languageOf also
    // gets a chance to read a first line.
    window->handleMessage(EM_SETLANGUAGE, 0, languageOf(window->path, doc != nullptr ? doc->text : nullptr));
}

DWINFO::DWINFO(TMessageTarget *anApplication, SharedByWindows &shared, const TRect &bounds, const OpenRequest *request,
               const WindowSource &source)
    : TWindow(bounds, "", wnNoNumber), application(anApplication), sharedByWindows(&shared) {
    options |= ofFirstClick;
    search.shared = &shared.search;
    // The request is handed to create only through pendingRequest, since WM_CREATE carries just
    // the source; it is cleared so that the caller's request is not kept.
    pendingRequest = request;
    handleMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&source));
    pendingRequest = nullptr;
}

// After shutDown the window is no longer registered, so this WM_CLOSE does nothing.
DWINFO::~DWINFO() { handleMessage(WM_CLOSE, 0, 0); }

void DWINFO::shutDown() {
    // Unregister while the views still exist; the destructor's WM_CLOSE then finds nothing to do.
    handleMessage(WM_CLOSE, 0, 0);
    // Whatever took the window off the chain, the application must not keep it as current.
    if (application != nullptr)
        application->handleMessage(AM_WINDOWGONE, 0, reinterpret_cast<LPARAM>(this));
    // Clearing these makes toEditor, layout and the search code see no views once the base
    // shutdown frees the children.
    editor = nullptr;
    search.target = {};
    lineNumbers = nullptr;
    hScrollBar = vScrollBar = nullptr;
    TWindow::shutDown();
}

bool DWINFO::isRegistered() const { return ::isRegistered(this); }

int DWINFO::closeAsking() {
    // The window is destroyed only when the answer led to WM_CLOSE and the window was
    // unregistered; Cancel or a failed save leaves it open. The answer is one of idYes, idNo or
    // idCancel.
    auto answer = static_cast<int>(command(wcClose, 0));
    if (!isRegistered())
        destroy(this);
    return answer;
}

void DWINFO::create(const OpenRequest *request, const WindowSource &source) {
    bool untitled = source.kind == WindowSource::untitled;
    EDITDATA *shared = source.kind == WindowSource::sharing ? source.sharedView : nullptr;
    // An untitled window passes no request, so it gets the default name; a shared window takes the
    // name of the window it shares.
    std::optional<bool> sharedCrLf = takeName(untitled ? nullptr : request, shared);
    makeViews(shared);
    // A goto line applies only to a document freshly loaded from a file.
    gotoLine = request != nullptr && !untitled && shared == nullptr ? request->gotoLine : -1;
    if (!untitled && shared == nullptr) {
        if (!openFile(request))
            return;
    } else {
        // A further view writes the file with the line ends it was read with;
        // an untitled document gets LF, as Linux files have.
        saveWithCrLf = sharedCrLf.value_or(false);
    }
    // Sets the pane to 2 digits and lays out the pane and the editor for the current size.
    handleMessage(DW_SETLINEDIGITS, 2, 0);
    ::registerWindow(this);
}

std::optional<bool> DWINFO::takeName(const OpenRequest *request, EDITDATA *shared) {
    std::optional<bool> sharedCrLf;
    if (request == nullptr) {
        copyPath(name, "New File");
        path[0] = 0;
    } else if (shared != nullptr && shared->ownerWindow != nullptr) {
        takeSharedName(shared->ownerWindow);
        if (auto *from = dynamic_cast<DWINFO *>(shared->ownerWindow)) {
            // The stamp, null state and line ends are copied from the owning window, so both views
            // agree about the file on disk.
            diskStamp = from->diskStamp;
            nulFile = from->nulFile;
            sharedCrLf = from->saveWithCrLf;
        }
    } else {
        copyPath(name, request->name);
        copyPath(path, request->path);
    }
    handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    return sharedCrLf;
}

void DWINFO::makeViews(EDITDATA *shared) {
    int w = size.x, h = size.y;
    // The pane's first rectangle is provisional; layout gives it its real width of digits + 2
    // columns.
    lineNumbers = new LINEWND(TRect(1, 1, 9, h - 1), nullptr);
    // The scroll bars are inserted here, ahead of the pane and the editor.
    hScrollBar = standardScrollBar(sbHorizontal);
    vScrollBar = standardScrollBar(sbVertical);
    int x = 1;
    if (lineNumbersSetting()) {
        // With 2 digits the editor starts at x 4, right after the pane's columns 1 to 3.
        x = lineNumbers->digits + 2;
        lineNumbers->show();
    } else {
        lineNumbers->hide();
    }
    editor = new EDITDATA(TRect(x, 1, w - 1, h - 1), hScrollBar, vScrollBar, shared);
    editor->ownerWindow = this;
    editor->clipboard = &sharedByWindows->clipboard;
    if (editor->document != nullptr)
        editor->document->highlight = &sharedByWindows->highlight;
    search.target = {this, editor};
    lineNumbers->editor = editor;
    insert(lineNumbers);
    insert(editor);
}

bool DWINFO::openFile(const OpenRequest *request) {
    // A file that exists but could not be read whole leaves no window
    // that could save over it: the window is never registered.
    if (path[0] != 0 && loadDocument(this) == Loaded::refused) {
        // loadRefused records why there is no usable window, for whoever made this one.
        loadRefused = true;
        return false;
    }
    if (request != nullptr && request->addToRecent) {
        settings.getMru().add(path, name, false);
        settings.markModified();
    }
    // The stamp taken now is what overwriteAllowed later compares against.
    diskStamp = stampOf(path);
    if (gotoLine != -1)
        command(wcGotoLine, gotoLine);
    detectLanguage(this);
    return true;
}

std::string DWINFO::tabText() const {
    std::string text = path[0] != 0 ? path : name;
    if (editor != nullptr && editor->viewNumber != 0)
        text += " (" + std::to_string(editor->viewNumber + 1) + ")";
    return text;
}

void DWINFO::tellTabBar(unsigned msg) {
    if (shell.tabBar == nullptr)
        return;
    std::string text = tabText();
    shell.tabBar->handleMessage(msg, reinterpret_cast<WPARAM>(text.c_str()), reinterpret_cast<LPARAM>(this));
}

void DWINFO::layout(TPoint s) {
    int d = lineNumbers->digits;
    if (lineNumbersSetting()) {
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
    // The new rectangle goes to WM_SIZE before the base resize, so the pane and the editor are
    // laid out for the new size.
    handleMessage(WM_SIZE, 0, reinterpret_cast<LPARAM>(&r));
    TWindow::changeBounds(bounds);
}

void DWINFO::closeWindow() {
    // This guard makes repeated WM_CLOSE messages, from shutDown and then the destructor,
    // harmless.
    if (!isRegistered())
        return;
    // Parts 1 to 4 of the status line describe the current document.
    blankStatus(this);
    handleMessage(WM_DESTROY, 0, 0);
}

void DWINFO::handleEvent(TEvent &event) {
    // The close icon and Alt+F3 ask the save question like File Close does.
    if (event.what == evCommand && event.message.command == cmClose &&
        (event.message.infoPtr == nullptr || event.message.infoPtr == this) && !(state & sfModal)) {
        clearEvent(event);
        closeAsking();
        return;
    }
    TWindow::handleEvent(event);
    // Only the broadcast naming this window selects its tab, tells the application which window is
    // current, and redraws.
    if (event.what == evBroadcast && event.message.command == cmReceivedFocus && event.message.infoPtr == this) {
        if (shell.tabBar != nullptr)
            shell.tabBar->handleMessage(TBM_SELECTTAB, 0, reinterpret_cast<LPARAM>(this));
        if (application != nullptr)
            application->handleMessage(AM_SETCURRENTWINDOW, 0, reinterpret_cast<LPARAM>(this));
        refresh();
    }
}

LRESULT DWINFO::toEditor(unsigned msg, WPARAM wParam, LPARAM lParam) {
    // With no editor, every relayed message answers 0.
    return editor != nullptr ? editor->handleMessage(msg, wParam, lParam) : 0;
}

void DWINFO::resetSearch() { ::resetSearch(search); }

void DWINFO::publishHighlight(const HighlightRequest *request) {
    if (request == nullptr)
        return;
    SearchHighlight &highlight = sharedByWindows->highlight;
    // The search text is copied with truncation, and a null text becomes empty.
    std::snprintf(highlight.text, sizeof highlight.text, "%s", request->text != nullptr ? request->text : "");
    highlight.wholeWord = request->wholeWord;
    highlight.matchCase = request->matchCase;
    // Choosing the language again colours the text afresh, as far as it is shown.
    for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow)
        detectLanguage(w);
}

void DWINFO::refresh() {
    updateStatus(this);
    drawView();
}

int DWINFO::querySave() {
    // An unmodified document answers No without asking; any answer other than Yes or No counts as
    // Cancel.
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

// The result is 0 when nothing needed saving, an overwrite was declined, or the dialog was
// cancelled; otherwise it is writeFile's result.
int DWINFO::save() {
    if (toEditor(EM_GETMODIFY) == 0)
        return 0;
    if (path[0] == 0)
        return saveAs();
    if (!overwriteAllowed())
        return 0;
    return writeFile();
}

bool DWINFO::overwriteAllowed() {
    FileStamp now = stampOf(path);
    // A differing stamp means that the file changed on disk since this window last loaded or wrote
    // it.
    if (!now.exists || now == diskStamp)
        return true;  // unchanged, or gone: nothing of another program's to lose
    std::string question = std::string("File ") + name + " was changed on disk.  Overwrite it?";
    return messageBox(question, mfConfirmation | mfYesButton | mfNoButton) == cmYes;
}

int DWINFO::writeFile() {
    FileStamp before = stampOf(path);
    int written = saveDocument(this);
    // Every view of the document now knows the file as written. A save that
    // failed leaves the old bytes, which may have been put back in place with
    // a new change time: a file that was this window's own stays so.
    if (written != 0 || (before.exists && before == diskStamp)) {
        if (written != 0)
            toEditor(EM_SETMODIFY, 0);
        FileStamp now = stampOf(path);
        for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow)
            if (w == this || (editor != nullptr && showsDocument(w, editor->document)))
                w->diskStamp = now;
    }
    updateStatus(this);
    return written;
}

int DWINFO::saveAs() {
    // The name line starts empty; its label shows where the text comes from.
    auto *dialog = new TFileDialog("*.*", "Save As", path, fdOKButton, 0);
    char fileName[maxFilePath] = "";
    // Only the dialog's cmFileOpen answer counts as acceptance; without an application nothing is
    // saved.
    if (TProgram::application == nullptr || TProgram::application->executeDialog(dialog, fileName) != cmFileOpen)
        return 0;
    return saveUnder(fileName);
}

int DWINFO::saveUnder(const char *fullName) {
    // The name has to fit in the path buffers, including the terminating NUL, so a length equal to
    // maxPathBuffer is refused.
    if (std::strlen(fullName) >= maxPathBuffer) {
        messageBox(std::string("The path is too long: ") + fullName, mfError);
        return 0;
    }
    // Another existing file is only overwritten when the user says so; until
    // then the window stays as it was.
    struct stat info;
    // Saving under the file the window already names asks no question.
    if (stat(fullName, &info) == 0 && (path[0] == 0 || !sameFile(fullName, path))) {
        char text[maxPathBuffer + 64];
        std::snprintf(text, sizeof text, "File %s already exists. Overwrite it?", fullName);
        if (messageBox(text, mfConfirmation | mfYesButton | mfNoButton) != cmYes)
            return 0;
    }
    // The windows are renamed before the write, and the language is chosen again from the new
    // name.
    renameWindows(this, fullName);
    detectLanguage(this);
    return writeFile();
}

std::string DWINFO::listKey() const {
    if (path[0] != 0)
        return path;
    char key[32];
    // An untitled window's key is built from its address, so each live untitled window has its own
    // key, which isFile and openNewView also use.
    std::snprintf(key, sizeof key, "untitled:%p", static_cast<const void *>(this));
    return key;
}

void DWINFO::gotoLineNumber(int line) {
    // Line numbers are 1-based and the editor's line index is 0-based; the caret becomes an empty
    // selection at the start of the line and is scrolled into view.
    int p = static_cast<int>(toEditor(EM_LINEINDEX, static_cast<WPARAM>(line - 1)));
    int pair[2] = {p, p};
    toEditor(EM_HIDESELECTION, 1);
    toEditor(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(pair));
    toEditor(EM_SCROLLCARET, 0, 1);
    toEditor(EM_HIDESELECTION, 0);
    refresh();
}

namespace {
// The window commands that hand one message on to the editor view; those
// that change the text end a search's run of replacements first.
struct EditorRelay {
    unsigned code;
    unsigned msg;
    LPARAM lParam;
    bool resetsSearch;
};
// The lParam picks the direction for paired messages: 1 comments or indents, and 0 uncomments or
// outdents.
constexpr EditorRelay editorRelays[] = {
    {wcUndo, WM_UNDO, 0, true},
    {wcRedo, EM_REDOSTEP, 0, true},
    {wcCut, WM_CUT, 0, true},
    {wcCopy, WM_COPY, 0, false},
    {wcPaste, WM_PASTE, 0, true},
    {wcToUpper, EM_UPPERCASE, 0, false},
    {wcToLower, EM_LOWERCASE, 0, false},
    {wcComment, EM_COMMENTBLOCK, 1, false},
    {wcUncomment, EM_COMMENTBLOCK, 0, false},
    {wcIndent, EM_INDENTBLOCK, 1, false},
    {wcOutdent, EM_INDENTBLOCK, 0, false},
};
}  // namespace

LRESULT DWINFO::command(unsigned code, LPARAM lParam) {
    // The relay table is checked before the switch, so a code listed there never reaches it.
    for (const EditorRelay &r : editorRelays) {
        if (r.code == code) {
            if (r.resetsSearch)
                resetSearch();
            toEditor(r.msg, 0, r.lParam);
            return 0;
        }
    }
    switch (code) {
    case wcSave: return save();
    case wcSaveAs: return saveAs();
    case wcIsFile: return isFile(reinterpret_cast<const OpenRequest *>(lParam));
    case wcToEditor: return toEditor(WM_COMMAND, code, lParam), 0;
    case wcNewView: openNewView(); return 0;
    case wcAskGotoLine: askGotoLine(); return 0;
    case wcGotoLine: gotoLineNumber(static_cast<int>(lParam)); return 0;
    case wcRefresh: refresh(); return 0;
    case wcQuerySave: return querySave();
    case wcClose: return closeIfAnswered();
    case wcSelectAll:
        toEditor(EM_SETSEL, 0, -1);
        refresh();
        return 0;
    case wcFind: findCommand(search); return 0;
    case wcReplace: replaceCommand(search); return 0;
    case wcFindNext: searchAgain(search); return 0;
    // A click in the editor selects the window and the editor and gives the window focus.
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

LRESULT DWINFO::isFile(const OpenRequest *request) {
    // A titled window matches by file identity, and an untitled one matches by its list key.
    bool found = request != nullptr && (path[0] != 0 ? sameFile(request->path, path) : request->path == listKey());
    return found ? toEditor(EM_GETEDITVIEW) : 0;
}

void DWINFO::openNewView() {
    OpenRequest request;
    copyPath(request.name, name);
    // The list key stands in as the path, so an untitled document can be opened in a further view;
    // that view is not added to the recent list.
    copyPath(request.path, listKey().c_str());
    request.gotoLine = -1;
    request.addToRecent = false;
    if (application != nullptr)
        application->handleMessage(AM_OPENWINDOW, 1, reinterpret_cast<LPARAM>(&request));
}

void DWINFO::askGotoLine() {
    char text[8] = "";
    // Text that is not a number converts to 0 and is ignored, as an entry of 0 is.
    if (inputBox("Goto Line", "Enter Line Number", text, sizeof text) == cmOK)
        if (long line = std::strtol(text, nullptr, 10); line != 0)
            command(wcGotoLine, line);
}

int DWINFO::closeIfAnswered() {
    int a = querySave();
    // Yes closes the window only after a successful save, and No closes it without saving; any
    // other answer leaves it open.
    if (a == idYes) {
        if (save() != 0)
            handleMessage(WM_CLOSE, 0, 0);
    } else if (a == idNo) {
        handleMessage(WM_CLOSE, 0, 0);
    }
    return a;
}

LRESULT DWINFO::handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        if (lParam != 0)
            create(pendingRequest, *reinterpret_cast<const WindowSource *>(lParam));
        return 0;
    case WM_DESTROY: unregisterWindow(this); return 0;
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
    case WM_CLOSE: closeWindow(); return 0;
    case EM_CANUNDO:
    case EM_CANREDO: return toEditor(msg, wParam, lParam);
    // Only the low 16 bits of wParam carry the command code.
    case WM_COMMAND: return command(static_cast<unsigned>(wParam & 0xFFFF), lParam);
    case EN_LINESCHANGED: resetSearch(); return 0;
    case EN_STATUSCHANGED: refresh(); return 0;
    case DW_SETLINEDIGITS:
        // A wParam of 0 keeps the current digit count and only lays out and redraws again.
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
        updateTitle(this);
        tellTabBar(TBM_SETTABTEXT);
        return 0;
    case DW_PUBLISHHIGHLIGHT: publishHighlight(reinterpret_cast<const HighlightRequest *>(lParam)); return 0;
    case DW_GETNAME: return reinterpret_cast<LRESULT>(name);
    case DW_GETPATH: return reinterpret_cast<LRESULT>(path);
    // Messages numbered 1024 and above that are not handled here go to the editor; other unknown
    // messages answer 0.
    default: return msg >= 1024 ? toEditor(msg, wParam, lParam) : 0;
    }
}

void DWINFO::takeSharedName(TMessageTarget *sharedWindow) {
    // A further window on a document shows the name of the window it shares.
    auto *sharedName = reinterpret_cast<const char *>(sharedWindow->handleMessage(DW_GETNAME, 0, 0));
    auto *sharedPath = reinterpret_cast<const char *>(sharedWindow->handleMessage(DW_GETPATH, 0, 0));
    // When the other window answers null, the default name and an empty path are used instead.
    copyPath(name, sharedName != nullptr ? sharedName : "New File");
    copyPath(path, sharedPath != nullptr ? sharedPath : "");
}

void renameWindows(DWINFO *window, const char *newPath) {
    // The old key is taken before any path is overwritten, so renameRegistered can find the old
    // entry.
    std::string oldKey = window->listKey();
    const char *newName = shortName(newPath);
    auto retitle = [&](DWINFO *w) {
        std::snprintf(w->path, sizeof w->path, "%s", newPath);
        std::snprintf(w->name, sizeof w->name, "%s", newName);
        w->handleMessage(DW_RETITLE, 0, 0);
    };
    // An untitled window is matched by no path, so only the window itself is renamed.
    if (window->path[0] == 0) {
        retitle(window);
    } else {
        OpenRequest old{};
        // The old path is copied first because retitle overwrites window->path, which is why the
        // window itself is retitled last.
        std::snprintf(old.path, sizeof old.path, "%s", window->path);
        for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow)
            if (w != window && w->handleMessage(WM_COMMAND, wcIsFile, reinterpret_cast<LPARAM>(&old)) != 0)
                retitle(w);
        retitle(window);
    }
    renameRegistered(window, oldKey);
}
