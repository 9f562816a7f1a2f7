// The application: its screen, menus, command dispatch and the opening of
// document windows.
#pragma once

#include <string>

#include "tv/message_target.h"
#include "tv/program.h"
#include "windows/open_request.h"
#include "windows/shared_by_windows.h"

struct CommandLineFile;
class DWINFO;
class TMenu;
class tabStruct;

class Pennix : public TApplication, public TMessageTarget {
public:
    Pennix(int argc, char **argv);
    ~Pennix() override;
    void shutDown() override;

    void handleEvent(TEvent &event) override;
    void idle() override;
    LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    // Opens a window for the request (null: a new untitled document) or brings
    // forward the one already showing it; with share a further window on that
    // window's document is made instead. Answers the window, or null.
    DWINFO *openWindow(const OpenRequest *request, bool share);
    // Destroys every registered window without asking.
    void closeAllWindows();

    static TStatusLine *initStatusLine(TRect r);
    static TMenuBar *initMenuBar(TRect r);
    static TDeskTop *initDeskTop(TRect r);

    DWINFO *currentWindow = nullptr;
    // The find and replace state, the highlight and the clipboard of every window.
    SharedByWindows shared;

    // Placement of the next new window, in desktop coordinates.
    static int cascadeX, cascadeY;
    // The menus built from the recent files and the window list; they live
    // as long as the menu bar that owns them.
    static TMenu *reopenMenu;
    static TMenu *windowMenu;
    static tabStruct *tabBar;
    void rebuildListMenus();

private:
    void openFromCommandLine(const CommandLineFile &file, std::string &copies);
    void dispatch(ushort command);
    bool quitAsked();
    void closeFile();
    void closeAllAsking();
    LRESULT sendToCurrent(unsigned code);
    LRESULT sendToEditor(unsigned msg);
    void openFromList(int index, bool recentFiles);
    void dosShell();
};
