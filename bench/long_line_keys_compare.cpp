// Keys at the end of a 1 MB line, and the everyday steps on a 100 MB ASCII
// file (open, typing at the end, Ctrl+End, drawing a screen), each beside
// vim with syntax on doing the same in one run. The caret's column on a long
// line comes from the column marks, not from a walk from the line's start.
// Usage: long_line_keys_compare [megabytes]   (vim is skipped when not installed)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "c_file.h"
#include "loaded_editor.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "syntax/languages.h"

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Editor : LoadedEditor {
    explicit Editor(const std::string &path, int language = langC) : LoadedEditor(path, language) {}
    double keyMs(ushort code) {
        auto t0 = Clock::now();
        key(code);
        return msSince(t0);
    }
};

// Median of `repeats` presses of the keys in turn, each timed alone.
double medianMs(Editor &editor, std::vector<ushort> keys, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i)
        for (ushort k : keys)
            times.push_back(editor.keyMs(k));
    return median(times);
}

// A C file with one line of about `bytes` bytes (some of it UTF-8) between short lines.
void writeLongLineFile(const std::string &path, size_t bytes) {
    const std::string piece = "x = f(a, b) + 0x1F; /* caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xE4\xBA\xAC */ s = \"str\"; ";
    std::ofstream out(path, std::ios::binary);
    out << "int main(void)\n{\n";
    for (size_t n = 0; n < bytes; n += piece.size())
        out << piece;
    out << "\n    return 0;\n}\n";
}

// Runs vim with syntax on over the file; the script writes one figure per
// line (milliseconds) to a file, which comes back here. g:t0 is the time
// before the file was read.
std::vector<double> vimFigures(const std::string &path, const std::string &script) {
    std::string out = path + ".vimtimes", file = path + ".vim";
    std::ofstream(file) << "let g:times = []\n" << script << "call writefile(g:times, '" << out << "')\nqa!\n";
    std::string command =
        "TERM=xterm-256color vim -N -u NONE -U NONE -i NONE -n --cmd 'let g:t0 = reltime()' --cmd 'syntax on' -S '" +
        file + "' '" + path + "' </dev/null >/dev/null 2>&1";
    std::vector<double> figures;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(out);
        for (double s; in >> s;)
            figures.push_back(s * 1000);
    }
    std::remove(out.c_str());
    std::remove(file.c_str());
    return figures;
}

// A vim line that times `body` run `repeats` times and records the mean.
std::string vimTimed(const std::string &body, int repeats) {
    std::ostringstream s;
    s << "let t = reltime()\nfor i in range(" << repeats << ")\n" << body << "\nendfor\n"
      << "call add(g:times, string(reltimefloat(reltime(t)) / " << repeats << "))\n";
    return s.str();
}

bool haveVim() { return std::system("command -v vim >/dev/null 2>&1") == 0; }

void row(const char *what, double ours, const std::vector<double> &vim, size_t i) {
    char theirs[32] = "-";
    if (i < vim.size())
        std::snprintf(theirs, sizeof theirs, "%10.3f ms", vim[i]);
    std::printf("%-36s %10.3f ms   %s\n", what, ours, theirs);
}

// The C file coloured, or the same text as plain text (no colouring).
void longLine(const std::string &dir, bool vim, bool coloured) {
    std::string path = dir + "/pennix-long-line-" + std::to_string(getpid()) + (coloured ? ".c" : ".txt");
    writeLongLineFile(path, 1 << 20);
    Editor editor(path, coloured ? langC : langNone);
    EDITDATA *view = editor.view;
    int lineEnd = static_cast<int>(view->handleMessage(EM_LINEINDEX, 3, 0)) - 1;
    editor.placeAt(lineEnd);
    double typed = medianMs(editor, {'x'}, 101);
    double back = medianMs(editor, {kbBack}, 101);
    double moves = medianMs(editor, {kbLeft, kbRight}, 101);
    editor.placeAt(lineEnd);
    double homeEnd = medianMs(editor, {kbHome, kbEnd}, 21);
    std::vector<double> theirs;
    if (vim)
        theirs = vimFigures(path, "normal! 3G$\nredraw\n" + vimTimed("normal! ax\nredraw", 101) +
                                      vimTimed("normal! x\nredraw", 101) + vimTimed("normal! hl\nredraw", 101) +
                                      vimTimed("normal! 0$\nredraw", 21));
    std::printf("%-36s %13s   %13s\n", coloured ? "1 MB line of C, at its end" : "1 MB line of plain text, at its end",
                "pennix", "vim");
    row("typed character", typed, theirs, 0);
    row("Backspace", back, theirs, 1);
    row("Left or Right", moves, theirs, 2);
    row("Home or End", homeEnd, theirs, 3);
    std::remove(path.c_str());
    std::printf("\n");
}

// The file's longest line in screen columns (tabs to their stops; the file
// is ASCII): its number and its bytes.
struct LongestLine {
    int line = 0, bytes = 0;
};
LongestLine longestLine(const std::string &path, int tab) {
    std::ifstream in(path, std::ios::binary);
    LongestLine longest;
    int widest = -1, number = 0;
    for (std::string line; std::getline(in, line); ++number) {
        int column = 0;
        for (char c : line)
            column = c == '\t' ? (column / tab + 1) * tab : column + 1;
        if (column > widest) {
            widest = column;
            longest = {number, static_cast<int>(line.size())};
        }
    }
    return longest;
}

void largeFile(const std::string &dir, size_t megabytes, bool vim) {
    std::string path = dir + "/pennix-ascii-" + std::to_string(getpid()) + ".c";
    writeCFile(path, megabytes << 20);
    auto t0 = Clock::now();
    Editor editor(path);
    double open = msSince(t0);
    EDITDATA *view = editor.view;
    editor.placeAt(0);
    double ctrlEnd = editor.keyMs(kbCtrlEnd);
    double typed = medianMs(editor, {'x'}, 101);
    editor.placeAt(view->document->length / 2);
    std::vector<double> draws;
    for (int i = 0; i < 201; ++i) {
        auto t1 = Clock::now();
        view->drawView();
        editor.app->flushScreen();
        draws.push_back(msSince(t1));
    }
    // Backspace at the end of the longest line, made the only longest by a
    // character typed there first: the next longest must be found again.
    const LongestLine longest = longestLine(path, view->document->tabWidth);
    editor.placeAt(static_cast<int>(view->handleMessage(EM_LINEINDEX, static_cast<WPARAM>(longest.line), 0)) +
                   longest.bytes);
    std::vector<double> backs;
    for (int i = 0; i < 21; ++i) {
        editor.key('x');
        backs.push_back(editor.keyMs(kbBack));
    }
    const double narrowed = median(backs);
    std::vector<double> theirs;
    if (vim)
        theirs = vimFigures(path, "redraw\ncall add(g:times, string(reltimefloat(reltime(g:t0))))\n"
                                  "normal! gg\nredraw\n" +
                                      vimTimed("normal! G$\nredraw", 1) + vimTimed("normal! ax\nredraw", 101) +
                                      "normal! 50%\n" + vimTimed("redraw!", 21) + "normal! " +
                                      std::to_string(longest.line + 1) +
                                      "G$\nlet s = 0.0\nfor i in range(21)\nnormal! ax\nredraw\nlet t = reltime()\n"
                                      "normal! x\nredraw\nlet s += reltimefloat(reltime(t))\nendfor\n"
                                      "call add(g:times, string(s / 21))\n");
    std::printf("%-36s %13s   %13s\n", (std::to_string(megabytes) + " MB ASCII file").c_str(), "pennix", "vim");
    row("open to the first screen", open, theirs, 0);
    row("Ctrl+End from the top", ctrlEnd, theirs, 1);
    row("typed character at the end", typed, theirs, 2);
    row("drawing a screen", median(draws), theirs, 3);
    row("Backspace on the longest line", narrowed, theirs, 4);
    std::remove(path.c_str());
}
}  // namespace

int main(int argc, char **argv) {
    size_t megabytes = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 100;
    std::string dir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
    bool vim = haveVim();
    longLine(dir, vim, true);
    longLine(dir, false, false);
    largeFile(dir, megabytes, vim);
    std::printf("(medians; a key = the key, the status line's questions and the redraw)\n");
    return 0;
}
