/*
 * Ties the application together: it builds the menu bar, tab bar, desktop and status line, opens
 * the files named on the command line, and turns commands and window messages into actions on
 * document windows. Document windows form a chain from windowChain; openWindow either brings
 * forward a window that already shows the file or creates one at a cascading position. Windows
 * report back through handleMessage: which window is current, when the lists change (so the Reopen
 * and Window menus are rebuilt) and when a window goes away. handleEvent passes each command to
 * the base application first and hands what is left to dispatch, which sends it to the current
 * window or its editor.
 */
#include "app/pennix.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/enhanced_status_line.h"
#include "app/help_window.h"
#include "app/dos_shell.h"
#include "app/list_menus.h"
#include "app/options_dialog.h"
#include "app/shell_dialogs.h"
#include "app/tab_bar.h"
#include "app/window_placement.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "tv/menu_view.h"
#include "tv/message_box.h"
#include "tv/window.h"
#include "windows/dwinfo.h"
#include "windows/emergency_save.h"
#include "windows/file_paths.h"
#include "windows/shell_links.h"
#include "windows/window_registry.h"
#include "windows/window_messages.h"
#include "windows/window_status.h"

// Top-left corner of the next new window; each opening moves it one cell, and openWindow wraps it
// back to 5.
int Pennix::cascadeX = 5;
int Pennix::cascadeY = 5;
// Set while the menu bar exists and cleared by shutDown, so rebuildListMenus does nothing
// afterwards.
TMenu *Pennix::reopenMenu = nullptr;
TMenu *Pennix::windowMenu = nullptr;
tabStruct *Pennix::tabBar = nullptr;

Pennix::Pennix(int argc, char **argv) : TProgInit(&Pennix::initStatusLine, &Pennix::initMenuBar, &Pennix::initDeskTop) {
    // Reset for each application object, since the cascade fields are static.
    cascadeX = cascadeY = 5;
    currentWindow = nullptr;
    shell.application = this;
    // The base constructor has already called initDeskTop, which set tabBar, so the tab bar is
    // linked here.
    if (tabBar != nullptr) {
        tabBar->application = this;
        shell.tabBar = tabBar;
    }
    std::string copies;
    // Files open in command-line order, and each one adds the names of its emergency copies to
    // copies.
    for (const CommandLineFile &file : commandLineFiles(argc, argv))
        openFromCommandLine(file, copies);
    // Text a killed run kept: say where, open nothing by itself.
    if (!copies.empty())
        messageBox("Unsaved text from an earlier run: " + copies, mfInformation);
}

void Pennix::openFromCommandLine(const CommandLineFile &file, std::string &copies) {
    // Absolute, so the window and the recent files name it from any directory.
    std::string path = absolutePath(file.name);
    OpenRequest request;
    // When the path does not fit the request, an error is shown and this name opens nothing.
    if (!makeOpenRequest(request, path.c_str(), false)) {
        messageBox("The path is too long: " + file.name, mfError);
        return;
    }
    // A new name opens an empty window, as the Open dialog does; saving creates the file.
    switch (nameKind(path)) {
    case NameKind::directory: messageBox(file.name + " is a directory", mfError); return;
    case NameKind::noFolder: messageBox("The directory of " + file.name + " does not exist", mfError); return;
    case NameKind::file: break;
    }
    // -1 means no line; a window already open on the file also goes to this line.
    request.gotoLine = file.line;
    openWindow(&request, false);
    for (auto &copy : emergencyCopiesOf(path))
        copies += (copies.empty() ? "" : ", ") + nameFromHere(copy);
}

Pennix::~Pennix() {
    // An explicit shutDown leaves no subviews, so it is not repeated here.
    if (!subViews().empty())
        Pennix::shutDown();
}

void Pennix::shutDown() {
    // The windows go first, while the desktop that holds them still exists.
    closeAllWindows();
    shell = ShellLinks{};
    currentWindow = nullptr;
    TApplication::shutDown();
    // Cleared after the base shutdown, so nothing later reaches the menus or the tab bar through
    // these fields.
    reopenMenu = windowMenu = nullptr;
    tabBar = nullptr;
}

TDeskTop *Pennix::initDeskTop(TRect r) {
    // The row under the menu bar is the tab bar's.
    tabBar = new tabStruct(TRect(r.a.x, r.a.y + 1, r.b.x, r.a.y + 2));
    TProgram::application->insert(tabBar);
    // For a 25-row screen, the desktop takes rows 2 to 23: below the menu bar and the tab bar, and
    // above the status line.
    r.a.y += 2;
    r.b.y -= 1;
    return new TDeskTop(r);
}

TStatusLine *Pennix::initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    auto *line = new EnhancedStatusLine(
        r, *new TStatusDef(
               0, 0xFFFF,
               new TStatusItem(
                   "Exit ~Alt-X~", kbAltX, cmQuit,
                   new TStatusItem(
                       {}, kbF10, cmMenu,
                       new TStatusItem({}, kbAltF3, cmClose,
                                       new TStatusItem({}, kbF5, cmZoom, new TStatusItem({}, kbCtrlF5, cmResize)))))));
    // Each part's text starts at these columns, or further right when the text before it is longer
    // than its gap.
    static const std::int32_t columns[] = {23, 36, 49, 62, 71, 75};
    line->handleMessage(SB_SETPARTS, 6, reinterpret_cast<LPARAM>(columns));
    shell.statusLine = line;
    return line;
}

namespace {
// A menu item with the key that runs it shown at its right.
TMenuItem &item(std::string_view name, ushort command, ushort key = kbNoKey, std::string_view keyText = {}) {
    // Returned by reference so that items chain with the + operator below.
    return *new TMenuItem(name, command, key, hcNoContext, keyText);
}

// An item whose command does nothing yet, shown grey.
TMenuItem &unavailable(std::string_view name, ushort command) {
    TMenuItem &i = item(name, command);
    i.disabled = true;
    return i;
}
}  // namespace

TMenuBar *Pennix::initMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    // Starts with a placeholder separator, which buildReopenMenu replaces with the real entries
    // below.
    reopenMenu = new TMenu(newLine());
    auto *reopenItem = new TMenuItem("~R~eopen", kbNoKey, reopenMenu);

    // Alt+F3 and Ctrl+Y are bound by the status line and the editor; the items show them.
    TSubMenu &file = *new TSubMenu("~F~ile", kbAltF) + item("~N~ew", cmNewFile, kbCtrlN, "Ctrl+N") +
                     item("~O~pen...", cmOpenFile, kbCtrlO, "Ctrl+O") + *reopenItem + newLine() +
                     item("~S~ave", cmSaveFile, kbCtrlS, "Ctrl+S") + item("Save ~a~s...", cmSaveFileAs) +
                     item("~C~lose", cmCloseFile, kbNoKey, "Alt+F3") + newLine() + unavailable("~P~rint", cmPrint) +
                     unavailable("Prin~t~er setup...", cmPrinterSetup) + newLine() +
                     item("Op~t~ions", cmOptions, kbAltO, "Alt+O") + item("~D~OS", cmDos) +
                     item("E~x~it", cmQuit, kbAltX, "Alt+X");
    TSubMenu &edit = *new TSubMenu("~E~dit", kbAltE) + item("~U~ndo", cmEditUndo, kbCtrlZ, "Ctrl+Z") +
                     item("~R~edo", cmEditRedo, kbNoKey, "Ctrl+Y") + newLine() +
                     item("Cu~t~", cmEditCut, kbCtrlX, "Ctrl+X") + item("~C~opy", cmEditCopy, kbCtrlC, "Ctrl+C") +
                     item("~P~aste", cmEditPaste, kbCtrlV, "Ctrl+V") + newLine() + item("To~u~pper", cmToUpper) +
                     item("To~l~ower", cmToLower) + item("~I~ndent Selection", cmIndentSelection) +
                     item("~O~utdent Selection", cmOutdentSelection) +
                     item("Co~m~ment Selection", cmCommentSelection) +
                     item("U~n~comment Selection", cmUncommentSelection);
    TSubMenu &search = *new TSubMenu("~S~earch", kbAltS) + item("~S~earch...", cmSearchFind, kbCtrlF, "Ctrl+F") +
                       item("~R~eplace...", cmSearchReplace, kbCtrlH, "Ctrl+H") +
                       item("Find ~N~ext", cmFindNext, kbF3, "F3") + newLine() +
                       item("~G~oto", cmGotoLine, kbCtrlG, "Ctrl+G");
    auto &window = *new TSubMenu("~W~indow", kbAltW);
    // Kept so that buildWindowMenu can fill and refill the Window menu's items.
    windowMenu = window.subMenu;
    TSubMenu &help =
        *new TSubMenu("~H~elp", kbAltH) + item("~K~eys...", cmHelpKeys, kbF1, "F1") + item("~A~bout...", cmAbout);

    auto *bar = new TMenuBar(r, file + edit + search + window + help);
    // The lists are read once the bar exists; later changes arrive through AM_LISTSCHANGED.
    buildReopenMenu(*reopenMenu, settings.getMru());
    buildWindowMenu(*windowMenu, windowList);
    return bar;
}

void Pennix::idle() { TApplication::idle(); }

void Pennix::rebuildListMenus() {
    if (reopenMenu != nullptr)
        buildReopenMenu(*reopenMenu, settings.getMru());
    if (windowMenu != nullptr)
        buildWindowMenu(*windowMenu, windowList);
}

DWINFO *Pennix::openWindow(const OpenRequest *request, bool share) {
    EDITDATA *sharedView = nullptr;
    if (request != nullptr) {
        // Each window is asked whether it shows the requested file; a nonzero answer is its editor
        // data.
        for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow) {
            auto view = w->handleMessage(WM_COMMAND, wcIsFile, reinterpret_cast<LPARAM>(request));
            if (view == 0)
                continue;
            // Without sharing, the first window on the file is brought forward instead of opening
            // another.
            if (!share) {
                w->select();
                if (request->gotoLine != -1)
                    w->handleMessage(WM_COMMAND, wcGotoLine, request->gotoLine);
                return w;
            }
            // With sharing, the last matching window's editor data is kept, and the new window
            // views the same text.
            sharedView = reinterpret_cast<EDITDATA *>(view);
        }
    }
    // Without a desktop, an 80 by 22 area is assumed.
    TPoint desktopSize = deskTop != nullptr ? deskTop->size : TPoint{80, 22};
    TRect bounds = newWindowBounds(TPoint{cascadeX, cascadeY}, desktopSize);
    // X runs from 5 to 20 and Y from 5 to 15, each wrapping to 5, so the two drift apart after
    // eleven windows.
    if (++cascadeX > 20)
        cascadeX = 5;
    if (++cascadeY > 15)
        cascadeY = 5;
    WindowSource source;
    if (sharedView != nullptr)
        source = {WindowSource::sharing, sharedView};
    else if (request == nullptr)
        source.kind = WindowSource::untitled;
    auto *window = new DWINFO(this, shared, bounds, request, source);
    // A window that refused its load is destroyed before it is ever inserted, and null is
    // returned.
    if (window->loadRefused) {
        destroy(window);
        return nullptr;
    }
    return static_cast<DWINFO *>(insertWindow(window));
}

void Pennix::closeAllWindows() {
    // Every window is hidden before any of them is destroyed.
    for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow)
        w->hide();
    for (DWINFO *w = windowChain; w != nullptr;) {
        // The next link is read before destroy, since the destroyed window no longer gives a
        // usable link.
        DWINFO *next = w->nextWindow;
        destroy(w);
        w = next;
    }
    currentWindow = nullptr;
}

void Pennix::closeAllAsking() {
    // Each window is asked as File Close asks; one that is kept stops nothing else.
    for (DWINFO *w = windowChain; w != nullptr;) {
        // The next link is read first, because a window that closes leaves the chain.
        DWINFO *next = w->nextWindow;
        if (w->closeAsking() == idCancel)
            return;
        w = next;
    }
}

bool Pennix::quitAsked() {
    // A window kept by a failed save stays first in the chain; stop there
    // rather than asking it again for ever.
    while (windowChain != nullptr) {
        // A window that closes drops off the head, so each pass looks at the new first window; an
        // empty chain lets the quit go on.
        DWINFO *w = windowChain;
        if (w->closeAsking() == idCancel || w == windowChain)
            return false;
    }
    return true;
}

void Pennix::closeFile() {
    // A window whose save was asked for and did not happen stays open.
    if (currentWindow != nullptr)
        currentWindow->closeAsking();
}

LRESULT Pennix::sendToCurrent(unsigned code) {
    // Without a current window, the answer is 0.
    return currentWindow != nullptr ? currentWindow->handleMessage(WM_COMMAND, code, 0) : 0;
}

LRESULT Pennix::sendToEditor(unsigned msg) {
    if (currentWindow == nullptr || currentWindow->editor == nullptr)
        return 0;
    DWINFO *window = currentWindow;
    LRESULT answer = window->editor->handleMessage(msg, 0, 0);
    // The title's and the tab's modified marks and the status line show the change at once.
    window->handleMessage(WM_COMMAND, wcRefresh, 0);
    return answer;
}

void Pennix::dosShell() {
    std::string shellProgram = userShell();
    // The screen is handed back to the terminal while the shell runs, and taken again afterwards.
    if (TScreen::driver != nullptr)
        TScreen::driver->suspend();
    bool started = runShell(shellProgram);
    if (TScreen::driver != nullptr)
        TScreen::driver->resume();
    // Redrawn whole, since the shell wrote over the screen.
    drawView();
    if (!started)
        messageBox("The shell " + shellProgram + " cannot be started", mfError);
}

void Pennix::openFromList(int index, bool recentFiles) {
    // An index past the end of the list gives null, and nothing opens.
    const MRUItem *item = recentFiles ? settings.getMru().get(index) : windowList.get(index);
    OpenRequest request;
    if (item == nullptr || !makeOpenRequest(request, item->path.c_str(), true))
        return;
    // The list's title names the window, cut to fit the request's buffer.
    std::snprintf(request.name, sizeof request.name, "%s", item->title.c_str());
    openWindow(&request, false);
}

void Pennix::handleEvent(TEvent &event) {
    // Quit is caught before the base handler, so a window the user keeps cancels it.
    if (event.what == evCommand && event.message.command == cmQuit && !quitAsked()) {
        clearEvent(event);
        return;
    }
    TApplication::handleEvent(event);
    // F6 and Shift+F6 cycle through the windows, as a desktop user expects.
    if (event.what == evKeyDown && (event.keyDown.keyCode == kbF6 || event.keyDown.keyCode == kbShiftF6) &&
        deskTop != nullptr) {
        // Sent to the desktop, which moves the focus to the next or previous window.
        message(deskTop, evCommand, event.keyDown.keyCode == kbF6 ? cmNext : cmPrev, nullptr);
        clearEvent(event);
    }
    if (event.what == evCommand) {
        // Commands the base handler left unhandled land here and are cleared, whether dispatch
        // knows them or not.
        dispatch(event.message.command);
        clearEvent(event);
    }
}

void Pennix::dispatch(ushort command) {
    switch (command) {
    // A null request gives an untitled window; share has no effect without a request.
    case cmNewFile: openWindow(nullptr, true); break;
    case cmOpenFile: openFileDialog(*this); break;
    case cmSaveFile: sendToCurrent(wcSave); break;
    case cmSaveFileAs: sendToCurrent(wcSaveAs); break;
    case cmCloseFile: closeFile(); break;
    // The Print items are disabled in the menu, and their commands do nothing.
    case cmPrint:
    case cmPrinterSetup: break;
    case cmDos: dosShell(); break;
    case cmEditUndo: sendToEditor(WM_UNDO); break;
    case cmEditCut: sendToEditor(WM_CUT); break;
    case cmEditCopy: sendToEditor(WM_COPY); break;
    case cmEditPaste: sendToEditor(WM_PASTE); break;
    case cmEditRedo: sendToEditor(EM_REDOSTEP); break;
    case cmToUpper: sendToCurrent(wcToUpper); break;
    case cmToLower: sendToCurrent(wcToLower); break;
    case cmIndentSelection: sendToCurrent(wcIndent); break;
    case cmOutdentSelection: sendToCurrent(wcOutdent); break;
    case cmCommentSelection: sendToCurrent(wcComment); break;
    case cmUncommentSelection: sendToCurrent(wcUncomment); break;
    case cmSearchFind: sendToCurrent(wcFind); break;
    case cmSearchReplace: sendToCurrent(wcReplace); break;
    case cmFindNext: sendToCurrent(wcFindNext); break;
    case cmGotoLine: sendToCurrent(wcAskGotoLine); break;
    case cmOptions: optionsDialog(); break;
    case cmCloseAllWindows: closeAllAsking(); break;
    case cmNewView: sendToCurrent(wcNewView); break;
    case cmMoreWindows:
        if (windowList.count() == 0)
            messageBox("No windows available", mfInformation);
        else
            windowListDialog(*this);
        break;
    case cmAbout: aboutBox(*this); break;
    case cmHelpKeys: helpWindow(*this); break;
    default:
        // A command in a base's range picks an entry by its offset: cmReopenBase + 2 reopens the
        // third recent file.
        if (command >= cmReopenBase && command < cmReopenBase + reopenEntries)
            openFromList(command - cmReopenBase, true);
        else if (command >= cmWindowBase && command < cmWindowBase + windowEntries)
            openFromList(command - cmWindowBase, false);
        break;
    }
}

LRESULT Pennix::handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NOTIFY: {
        auto *record = reinterpret_cast<const TabNotification *>(lParam);
        // Only notifications with wParam 0 and a record are handled.
        if (wParam != 0 || record == nullptr)
            return 0;
        auto *window = static_cast<DWINFO *>(record->window);
        if (window == nullptr)
            return 0;
        if (record->code == TBN_SELECTWINDOW) {
            window->select();
        } else if (record->code == TBN_CLOSEWINDOW) {
            window->closeAsking();
        }
        return 0;
    }
    case AM_OPENWINDOW:
        // A nonzero wParam asks for a shared view; the window found or created comes back as the
        // result, or null when the load was refused.
        return reinterpret_cast<LRESULT>(openWindow(reinterpret_cast<const OpenRequest *>(lParam), wParam != 0));
    // Windows report themselves here as they become current, which is where sendToCurrent and
    // sendToEditor send commands.
    case AM_SETCURRENTWINDOW: currentWindow = reinterpret_cast<DWINFO *>(lParam); return 0;
    case AM_LISTSCHANGED: rebuildListMenus(); return 0;
    case AM_WINDOWGONE:
        // A closed window is forgotten only when it was current, so later commands stop at the
        // null check.
        if (currentWindow == reinterpret_cast<DWINFO *>(lParam))
            currentWindow = nullptr;
        return 0;
    default: return 0;
    }
}
