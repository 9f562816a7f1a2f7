// Runs the built editor inside a private tmux server, types into it and
// reads its screen back.
//
// Keys go out at once, with no pause after them: the terminal delivers them
// in order, so a test sends what it means and then waits for what it expects
// to see (waitFor, sendUntil). The one key that needs its effect awaited before
// the next is a lone Escape: a key that follows it at once makes it an Alt
// prefix, as on any terminal.
#pragma once

#include <functional>
#include <string>

#include "tests/scratch_dir.h"

// Polls until done() holds; false after ten seconds (sanitizer builds under
// load start slowly) times `patience`.
bool eventually(const std::function<bool()> &done, int patience = 1);

// A zero-based screen cell; {-1, -1} where nothing was found.
struct Cell {
    int x = -1, y = -1;
};

class TmuxSession {
public:
    // Starts `command` in workDir on a width x height pane. The command runs
    // in a shell that, when the editor ends, prints "EXIT=<status>" and waits.
    // The user's configuration folder is workDir/.config, so a run without a
    // pennix.cfg beside the program keeps its settings in the scratch folder.
    TmuxSession(const std::string &workDir, const std::string &command, int width = 80, int height = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession &) = delete;
    TmuxSession &operator=(const TmuxSession &) = delete;

    // Key names as tmux's send-keys takes them ("C-n", "M-x", "Enter", "F5").
    void send(const std::string &keys);
    // Sends the keys, then waits for the screen to show text (or, with
    // present false, to lose it).
    bool sendUntil(const std::string &keys, const std::string &text, bool present = true);
    // Text typed as it stands (no key names); line feeds become Enter.
    void type(const std::string &text);
    // Text pasted the way the terminal pastes it (bracketed when asked for).
    void paste(const std::string &text);
    // A left click at a zero-based cell, sent as the terminal's mouse report.
    void click(int x, int y);
    // The parts of a click and a drag, each as its own report; shift holds
    // Shift down with the press.
    void press(int x, int y, bool shift = false);
    void drag(int x, int y);  // the mouse moved with the left button held
    void release(int x, int y);
    void doubleClick(int x, int y);
    void wheel(int x, int y, bool up, int turns = 1);
    // The terminal takes a new size.
    void resize(int width, int height);
    std::string screen();
    // The screen with its colours as SGR escape sequences.
    std::string screenWithColours();
    // Polls the screen until it contains text (or, with present false, no
    // longer contains it); false after ten seconds times `patience`.
    bool waitFor(const std::string &text, bool present = true, int patience = 1);
    // Polls until the screen is no longer `before`.
    bool waitForChange(const std::string &before);
    std::string row(int y);
    // Where text first shows on the screen (columns counted in characters).
    Cell locate(const std::string &text);
    // A tmux format of the pane ("#{alternate_on}", "#{mouse_any_flag}" ...).
    std::string format(const std::string &fmt);

    // Ctrl+S, then the status line's MOD goes: the document is saved.
    bool save();
    // Alt+X, then the shell reports that the editor ended with status 0.
    bool quit();
    // Alt+X, answering No to each question about a changed document.
    bool quitDiscarding();

private:
    std::string tmux(const std::string &args);
    void mouseReport(int button, int x, int y, bool press, int times = 1);
    std::string socket;
};

// A scratch directory with the editor binary linked in as ./pennix: a
// pennix.cfg written there is the program's portable copy; without one the
// settings go to .config/pennix/pennix.cfg inside it.
class EditorDir : public ScratchDir {
public:
    EditorDir();
};

// The SGR sequence in force where text starts on a screen read with its
// colours, the escapes between text's characters not counted; "(not shown)"
// where it is not there.
std::string colourAt(const std::string &coloured, const std::string &text);

// The shell command that runs ./pennix with the arguments and then prints
// "RAW" if the terminal was left without its line editing, keeping the
// editor's exit status.
std::string pennixThenTerminalCheck(const std::string &arguments);

// "line 1\n" to "line n\n".
std::string numberedLines(int n);

// Runs a shell command and gives back what it printed (stdout and stderr).
std::string runCommand(const std::string &command, int *status = nullptr);
