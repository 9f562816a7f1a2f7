// Message numbers the editor view answers and the notifications it sends.
// Numbers shared with the classic edit-control messages keep their names.
#pragma once

#include "tv/message_target.h"

enum EditorMessage : unsigned {
    EM_GETSEL = 176,
    EM_SETSEL = 177,
    EM_GETRECT = 178,
    EM_SCROLLCARET = 183,
    EM_GETMODIFY = 184,
    EM_SETMODIFY = 185,
    EM_GETLINECOUNT = 186,
    EM_LINEINDEX = 187,
    EM_REPLACESEL = 194,
    EM_GETLINE = 196,
    EM_LIMITTEXT = 197,
    EM_CANUNDO = 198,
    EM_UNDO = 199,
    EM_LINEFROMCHAR = 201,
    EM_SETTABSTOPS = 203,
    EM_GETFIRSTVISIBLELINE = 206,
    EM_SETREADONLY = 207,
    EM_SETMARGINS = 211,
    EM_POSFROMCHAR = 214,
    EM_CHARFROMPOS = 215,
    WM_CUT = 768,
    WM_COPY = 769,
    WM_PASTE = 770,
    WM_UNDO = 772,
    EM_EXGETSEL = 1076,
    EM_EXLINEFROMCHAR = 1078,
    EM_EXSETSEL = 1079,
    EM_GETSELTEXT = 1086,
    EM_HIDESELECTION = 1087,
    EM_SETBKGNDCOLOR = 1091,
    EM_SETEVENTMASK = 1093,
    EM_CANREDO = 1109,
    EM_SHIFTPOSITIONS = 10000,
    EN_LINESCHANGED = 10001,
    EN_STATUSCHANGED = 10002,
    EM_REDOSTEP = 10003,
    EM_GETINSERTMODE = 10005,
    EM_GETEDITVIEW = 10006,
    EM_APPLYSETTINGS = 10008,
    EM_GETCURRENTWORD = 10009,
    EM_GETWORDATPOINT = 10010,
    EM_GETDOCLENGTH = 10011,
    EM_SETFIRSTVISIBLELINE = 10012,
    EM_ISEDITVIEW = 10013,
    EM_SETLANGUAGE = 10014,
    EM_GETANCHORCOLUMN = 10015,
    EM_GETREADONLY = 10016,
    EM_UPPERCASE = 10017,
    EM_INDENTBLOCK = 10018,
    EM_COMMENTBLOCK = 10019,
    EM_LOWERCASE = 10020,
    // Reads a file straight into the cells (see loadTextFile): w = pointer to
    // a LoadResult that receives what was found, or 0; l = the path.
    // Answers 1 when the file was read, 0 when it could not be.
    EM_LOADFILE = 10050,
    // Replaces a span in one change (see replaceRange): w = pointer to two
    // ints {from, to}; l = pointer to a ReplacementText {text, length}.
    // Answers 1 when replaced, 0 when the text was left as it was.
    EM_REPLACERANGE = 10051,
    // Answers the display column of the caret (as EM_GETANCHORCOLUMN does
    // for the anchor): the status line follows the moving end of a selection.
    EM_GETCARETCOLUMN = 10052,
    // Copies the characters of a span, for searching a large text a piece at
    // a time: w = pointer to two ints {from, to}, held within the text; l = a
    // buffer of to - from + 1 chars, which ends in a NUL. Answers the count.
    EM_GETTEXTRANGE = 10060,
};

// Notification codes carried in the word parameter of WM_COMMAND.
enum EditorNotification : unsigned {
    EN_KILLFOCUS = 512,
    EN_UPDATE = 1024,
    EN_VIEWFOCUSED = 10022,
    EN_VIEWCLICKED = 10023,
    EN_TEXTCHANGED = 10024,
};
