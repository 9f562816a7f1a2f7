/*
 * Keeps the registered windows in a doubly linked chain headed by windowChain, newest first, and
 * mirrors each one in windowList under its listKey. registerWindow and unregisterWindow are the
 * only calls here that change either; each tells the tab bar, when there is one, and the window's
 * application. A window counts as registered when it heads the chain or has a previous window, so
 * its links must be cleared when it leaves.
 */
#include "windows/window_registry.h"

#include "tv/message_numbers.h"
#include "windows/dwinfo.h"
#include "windows/shell_links.h"
#include "windows/window_messages.h"

DWINFO *windowChain = nullptr;
MRU windowList{MRU::maxItems};

namespace {
void tellTabBar(unsigned msg, DWINFO *window) {
    if (shell.tabBar == nullptr)
        return;
    // The text lives only in this local string, so its pointer holds just for the call below.
    std::string text = window->tabText();
    shell.tabBar->handleMessage(msg, reinterpret_cast<WPARAM>(text.c_str()), reinterpret_cast<LPARAM>(window));
}

void tellApplication(const DWINFO *window, unsigned msg, LPARAM lParam = 0) {
    if (window->application != nullptr)
        window->application->handleMessage(msg, 0, lParam);
}

// Compares listKey with every other window in the chain.
bool entryShared(const DWINFO *window) {
    for (const DWINFO *w = windowChain; w != nullptr; w = w->nextWindow)
        if (w != window && w->listKey() == window->listKey())
            return true;
    return false;
}
}  // namespace

// Relies on unregisterWindow clearing prevWindow; a window alone in the chain is found by being
// its head.
bool isRegistered(const DWINFO *window) { return windowChain == window || window->prevWindow != nullptr; }

bool showsDocument(const DWINFO *window, const EditDocument *doc) {
    return window->editor != nullptr && window->editor->document == doc;
}

void registerWindow(DWINFO *window) {
    if (isRegistered(window))
        return;
    window->nextWindow = windowChain;
    window->prevWindow = nullptr;
    if (windowChain != nullptr)
        windowChain->prevWindow = window;
    windowChain = window;
    tellTabBar(TBM_ADDTAB, window);
    windowList.add(window->listKey(), window->name, true);
    tellApplication(window, AM_LISTSCHANGED);
}

void unregisterWindow(DWINFO *window) {
    if (!isRegistered(window))
        return;
    tellTabBar(TBM_REMOVETAB, window);
    // Views of one file share their entry: it goes with the last of them,
    // so the Window menu never loses a window that is still open.
    if (!entryShared(window))
        windowList.remove(window->listKey());
    tellApplication(window, AM_LISTSCHANGED);
    if (window->prevWindow != nullptr)
        window->prevWindow->nextWindow = window->nextWindow;
    else
        windowChain = window->nextWindow;
    if (window->nextWindow != nullptr)
        window->nextWindow->prevWindow = window->prevWindow;
    // Cleared so that isRegistered answers false and a second unregister does nothing.
    window->nextWindow = window->prevWindow = nullptr;
    tellApplication(window, AM_WINDOWGONE, reinterpret_cast<LPARAM>(window));
}

void renameRegistered(DWINFO *window, const std::string &oldKey) {
    windowList.rename(oldKey, window->listKey(), window->name);
    tellApplication(window, AM_LISTSCHANGED);
}
