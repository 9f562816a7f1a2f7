// The document window: one editor view, its line-number pane and scroll bars.
#pragma once

#include <optional>
#include <string>

#include "editor/edit_view.h"
#include "editor/line_numbers.h"
#include "search/find_replace.h"
#include "tv/message_target.h"
#include "tv/window.h"
#include "windows/file_io.h"
#include "windows/open_request.h"
#include "windows/shared_by_windows.h"

// What a window is created from: its file, a new untitled document, or the
// document of an editor view it shares.
struct WindowSource {
    enum Kind { file, untitled, sharing };
    Kind kind = file;
    EDITDATA *sharedView = nullptr;  // with sharing: the view whose document is shown
};

class DWINFO;
struct HighlightRequest;

// Gives window (and every window showing the same file under the same name)
// the new full path: path, name, title and tab follow, and its Window-menu
// entry stays, under the new name. An untitled window is renamed alone.
void renameWindows(DWINFO *window, const char *newPath);

// Chooses the colouring language from the window's file name, or from a "#!"
// first line when the name tells nothing, and tells its editor view.
void detectLanguage(DWINFO *window);

class DWINFO : public TWindow, public TMessageTarget {
public:
    // shared outlives the window.
    DWINFO(TMessageTarget *application, SharedByWindows &shared, const TRect &bounds, const OpenRequest *request,
           const WindowSource &source);
    ~DWINFO() override;

    void shutDown() override;
    void changeBounds(const TRect &bounds) override;
    void handleEvent(TEvent &event) override;
    LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    // Whether the window is still in the chain of registered windows.
    bool isRegistered() const;
    // The one way to close a window with the save question: asks it and,
    // unless the window is kept, destroys it. Every close path (File Close,
    // the close icon, Alt+F3, Close all, the tab bar, quitting) uses it.
    // Answers idYes, idNo or idCancel; the window is gone unless it is kept.
    int closeAsking();
    // The window's key in windowList, which wcIsFile also matches: its path,
    // or for an untitled window a name of its own that no file has, so that
    // untitled windows are told apart.
    std::string listKey() const;
    // The text of the window's tab: its path (an untitled window's name, as
    // its title shows), and which view of the document this is when it is
    // not the first.
    std::string tabText() const;
    // The second half of Save As: the window takes the full name given and
    // its file is written there. 1 when written.
    int saveUnder(const char *fullName);

    DWINFO *nextWindow = nullptr;
    DWINFO *prevWindow = nullptr;
    TMessageTarget *application;
    EDITDATA *editor = nullptr;
    LINEWND *lineNumbers = nullptr;
    char name[maxPathBuffer] = {};
    char path[maxPathBuffer] = {};
    int gotoLine = -1;
    TScrollBar *hScrollBar = nullptr;
    TScrollBar *vScrollBar = nullptr;
    WindowSearch search;  // search state of the Find and Replace commands
    // The find state, the highlight and the clipboard every window shares.
    SharedByWindows *sharedByWindows;
    bool saveWithCrLf = false;
    FileStamp diskStamp;       // the file as last read or written here
    FileStamp nulFile;         // a file read only up to its first NUL byte: never written over
    bool loadRefused = false;  // the file could not be read whole: the window must go

private:
    // WM_CREATE, by its steps: the name, the frame's views, the file read
    // (false when it was refused), the window known to the lists.
    void create(const OpenRequest *request, const WindowSource &source);
    std::optional<bool> takeName(const OpenRequest *request, EDITDATA *shared);
    void makeViews(EDITDATA *shared);
    bool openFile(const OpenRequest *request);
    void takeSharedName(TMessageTarget *sharedWindow);
    LRESULT command(unsigned code, LPARAM lParam);
    LRESULT isFile(const OpenRequest *request);
    void openNewView();
    void askGotoLine();
    int closeIfAnswered();
    void layout(TPoint windowSize);
    void tellTabBar(unsigned msg);
    void closeWindow();
    int querySave();
    int save();
    int saveAs();
    bool overwriteAllowed();
    int writeFile();
    void resetSearch();
    void publishHighlight(const HighlightRequest *request);
    void gotoLineNumber(int line);
    void refresh();
    LRESULT toEditor(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
    const OpenRequest *pendingRequest = nullptr;  // the request being created from
};
