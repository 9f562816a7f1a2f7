// The editor view: a scroller onto a document, with its own caret,
// selection and scroll position.
#pragma once

#include "editor/edit_document.h"
#include "tv/message_target.h"
#include "tv/window.h"

#include <memory>
#include <string>
#include <string_view>

struct LoadResult;
struct ReplayedStep;
struct UndoPlace;
struct HeldTexts;

class EDITDATA : public TScroller, public TMessageTarget {
public:
    EDITDATA(const TRect &bounds, TScrollBar *aHScrollBar, TScrollBar *aVScrollBar, EDITDATA *sibling);
    ~EDITDATA() override;

    void shutDown() override;
    void changeBounds(const TRect &bounds) override;
    void draw() override;
    void handleEvent(TEvent &event) override;
    const TPalette &getPalette() const override;
    void setState(ushort aState, bool enable) override;
    void scrollDraw() override;
    LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    // The selection and top row an undo entry keeps (text_editing.cpp).
    UndoPlace undoPlace() const;

    // Sends a notification to the window that shows this view.
    LRESULT notifyOwner(unsigned msg, WPARAM wParam, LPARAM lParam);

    // Positions on screen (caret.cpp).
    int columnOf(int offset) const;
    bool posFromChar(int offset, TPoint &where) const;
    int charFromPos(TPoint where) const;
    void placeCursor();
    void rememberColumn();
    void scrollColumns(int d);
    void scrollLines(int n);
    void scrollCaret(bool centre);
    void afterEdit();
    void barsFollowView();
    void keepTopAfterChange(int position, int change);
    // Scrolls by n lines, no further than the scroll bar goes (the last line on the bottom row).
    void scrollWithinText(int n);

    // Moving the caret (caret_moves.cpp).
    void setCaret(int q);
    void moveLeft();
    void moveRight();
    void moveHome();
    void moveEnd();
    void wordLeft();
    void wordRight();
    void moveLines(int n);
    void moveToTextEnd();
    void ctrlHome();
    void ctrlPgUp();

    // Text changes (text_editing.cpp).
    void typeChar(unsigned char ch);
    // Types one character given as its bytes (a UTF-8 sequence or one byte).
    void typeCharacter(std::string_view bytes);
    // held: buffers of the texts that recording may take over (see HeldTexts).
    bool insertText(const char *string, int count, HeldTexts *held = nullptr);
    void deleteChar(int kind);
    void insertNewLine();
    void insertTab();
    void backTab();
    void insertPageBreak();
    void copySelection();
    void pasteClipboard();
    void pasteText(const std::string &text);
    void cutSelection();
    // One undo (or redo) step of the document's history, followed by this
    // view and told to the others.
    void replayHistory(bool undo);

    // The case of the selection or the word at the caret (block_commands.cpp).
    void changeCase(bool upper);

    EditDocument *document = nullptr;
    TMessageTarget *ownerWindow = nullptr;  // receives the view's notifications
    // The program's clipboard, the last copied text with CR LF line ends:
    // given by whoever makes the view, and passed on to its sibling views.
    // Without one, Cut, Copy and Paste do nothing.
    std::string *clipboard = nullptr;
    int viewNumber = 0;
    int anchor = 0;
    int caret = 0;
    int topOffset = 0;
    int leftColumn = 0;
    int bracketMark[2] = {0, 0};
    unsigned char hasFocus = 0;
    unsigned char cursorHidden = 0;
    TScrollBar *hBar;
    TScrollBar *vBar;

private:
    std::shared_ptr<EditDocument> sharedDocument;  // keeps document while this view shows it
    bool destroyed = false;
    void create(EDITDATA *sibling);
    void destroyView();
    void setText(bool keepPositions, const char *string);
    LoadResult loadFile(const char *path);
    LRESULT getText(WPARAM capacity, char *buffer) const;
    void shiftPositions(int change, int position);
    void setLanguage(int language);
    void applySettings();
    void paintPlain();
    void colourAfresh(bool recount);  // colorizeAll and a redraw; recount counts the lines (resetting the scroll limit) first
    int lineCount() const;     // lines of the text, as EM_GETLINECOUNT answers
    void resetScrollLimits();  // the bars to the widest line and the last line
    void setSelection(int newAnchor, int newCaret);
    void setFirstVisibleLine(int line);
    LRESULT getLine(int line, char *buffer);
    LRESULT wordAt(int offset, char *out);
    void selectedText(char *buffer) const;
    LRESULT answerMessage(unsigned msg, WPARAM wParam, LPARAM lParam);
    LRESULT answerTextMessage(unsigned msg, WPARAM wParam, LPARAM lParam);
    LRESULT answerEditMessage(unsigned msg, WPARAM, LPARAM lParam);
    bool runEditCommand(unsigned msg, LPARAM lParam);
    void drawRow(LinePosition from, int row, int tab);
    void removeSelection(UndoEntry *&recorded, int &feedsRemoved, HeldTexts *held = nullptr);
    void overwriteChar(std::string_view bytes);
    void typeIn(std::string_view bytes);
    void textChangedAt(int position, int change);
    void followReplay(const ReplayedStep &step);

    // Keys and mouse (key_handling.cpp).
    void handleMouse(TEvent &event);
    void trackDrag(TEvent &event);
    void dragTo(TPoint where);
    void handleBroadcast(const TEvent &event);
    bool handleKey(ushort keyCode, ushort shiftState);
    bool handleMoveKey(ushort keyCode);
    bool handleClipboardKey(ushort keyCode, ushort shiftState);
    bool handleEditKey(ushort keyCode);
    void tabKey(bool indent);
    void typingAction(std::string_view bytes);
    void deleteAction(int kind);
    void keyTail();
    bool ownBarChange = false;  // the view itself is moving a scroll bar
};

// Tells the user why memory for the text could not be had (an error box);
// answers whether it was.
bool memoryGranted(TextMemory result);

// Tells every other view of the document that text changed at position by delta characters.
void notifySiblings(EDITDATA *view, int position, int delta);
