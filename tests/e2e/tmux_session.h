// Runs the built editor inside a private tmux server, types into it and
// reads its screen back.
#pragma once

#include <string>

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
    // longer contains it); false after a few seconds.
    bool waitFor(const std::string &text, bool present = true);
    std::string row(int y);
    // A tmux format of the pane ("#{alternate_on}", "#{mouse_any_flag}" ...).
    std::string format(const std::string &fmt);

private:
    std::string tmux(const std::string &args);
    void mouseReport(int button, int x, int y, bool press, int times = 1);
    std::string socket;
};

// A fresh directory with the editor binary linked in as ./pennix: a
// pennix.cfg written there is the program's portable copy; without one the
// settings go to .config/pennix/pennix.cfg inside it. Removed at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string &path() const { return dir; }
    void write(const std::string &name, const std::string &content) const;
    std::string read(const std::string &name) const;

private:
    std::string dir;
};

// Runs a shell command and gives back what it printed (stdout and stderr).
std::string runCommand(const std::string &command, int *status = nullptr);
