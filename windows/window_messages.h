// Commands and messages understood by document windows, and the messages
// they send to the application and the tab bar.
#pragma once

// Window commands: the word parameter of WM_COMMAND sent to a window.
enum WindowCommand : unsigned {
    wcSave = 2000,
    wcSaveAs = 2001,
    wcIsFile = 2003,
    wcToEditor = 2004,
    wcNewView = 2005,
    wcAskGotoLine = 2006,
    wcGotoLine = 2007,
    wcRefresh = 2008,
    wcQuerySave = 2009,
    wcClose = 2010,
    wcUndo = 2011,
    wcRedo = 2012,
    wcCut = 2013,
    wcCopy = 2014,
    wcPaste = 2015,
    wcSelectAll = 2016,
    wcFind = 2017,
    wcReplace = 2018,
    wcFindNext = 2019,
    wcToUpper = 2020,
    wcToLower = 2021,
    wcComment = 2022,
    wcUncomment = 2023,
    wcIndent = 2024,
    wcOutdent = 2025,
};

// Answers of the save question.
constexpr int idYes = 6;
constexpr int idNo = 7;
constexpr int idCancel = 2;  // Esc: keep the window and stop quitting

// Window messages.
enum WindowMessage : unsigned {
    DW_SETLINEDIGITS = 10021,
    DW_RETITLE = 10025,
    DW_GETNAME = 10026,
    DW_GETPATH = 10027,
    // Hands the find text to the colouring of every open window; lParam:
    // a HighlightRequest (search/search_messages.h).
    DW_PUBLISHHIGHLIGHT = 10028,
};

// Tab bar messages (the word parameter is the text or flag, the pointer parameter the window).
enum TabBarMessage : unsigned {
    TBM_ADDTAB = 2000,
    TBM_REMOVETAB = 2001,
    TBM_SELECTTAB = 2003,
    TBM_SETTABTEXT = 2005,
    TBM_SETMODIFIED = 2006,
};

// Tab bar notification codes, sent to the application with WM_NOTIFY.
enum TabBarNotification : unsigned {
    TBN_SELECTWINDOW = 2100,
    TBN_CLOSEWINDOW = 2101,
};

// Requests a window makes of the application.
enum ApplicationMessage : unsigned {
    AM_OPENWINDOW = 10100,        // wParam: share flag, lParam: OpenRequest *; answers the window or 0
    AM_SETCURRENTWINDOW = 10101,  // lParam: the window that received the focus
    AM_WINDOWGONE = 10102,        // lParam: a window that was unregistered or destroyed
    AM_LISTSCHANGED = 10103,      // the recent files or the window list changed
};

#include <cstddef>
#include <cstdint>

// The record a tab bar notification points to: a notification header
// (sender, identifier, code: three 32-bit words; only the code is filled),
// then the tab and the window concerned.
struct TabNotification {
    std::uint32_t from;
    std::uint32_t id;
    std::uint32_t code;
    void *tab;
    void *window;
};
static_assert(offsetof(TabNotification, code) == 8);
