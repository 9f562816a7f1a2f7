// One keystroke in a 100 MB C document: a typed character with its
// recolouring, status update and redraw, at the start, the middle and the end
// of the text, beside a memmove of the text's tail (the floor of a flat cell
// array); then the undo of a typed word at the same places, and vim's time for
// typing a character there.
// Usage: keystroke_compare [megabytes]   (vim is skipped when not installed)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "c_file.h"
#include "loaded_editor.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "syntax/languages.h"
#include "tv/platform/headless_driver.h"
#include "tv/program.h"

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Editor : LoadedEditor {
    explicit Editor(const std::string &path) : LoadedEditor(path, langC) {}
};

struct Place {
    const char *name;
    double fraction;
};
const Place places[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}};

// A line start near the fraction of the text, so typing starts a word.
int offsetAt(EDITDATA *view, double fraction) {
    int length = view->document->length;
    int p = static_cast<int>(length * fraction);
    while (p > 0 && p < length && view->document->text[p - 1].ch != '\n')
        --p;
    return p;
}

double keystrokeMs(Editor &editor, int at, int repeats) {
    editor.placeAt(at);
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        auto t0 = Clock::now();
        editor.key('x');
        times.push_back(msSince(t0));
    }
    return median(times);
}

double undoWordMs(Editor &editor, int at, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        editor.placeAt(at);
        for (char c : std::string("word "))
            editor.key(static_cast<ushort>(c));
        editor.placeAt(at);  // moved away: the next word is an entry of its own
        auto t0 = Clock::now();
        editor.key(kbCtrlZ);  // the space
        times.push_back(msSince(t0));
        editor.key(kbCtrlZ);  // the word
    }
    return median(times);
}

// The floor: moving every cell after the place up by one.
double memmoveMs(size_t cells, size_t at, int repeats) {
    std::vector<uint16_t> text(cells + 64, 0x0F41);
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        auto t0 = Clock::now();
        std::memmove(text.data() + at + 1, text.data() + at, (cells - at) * sizeof(uint16_t));
        times.push_back(msSince(t0));
    }
    volatile uint16_t keep = text[cells / 2];
    (void)keep;
    return median(times);
}

// vim with syntax on typing a character at the line, redrawing after each.
double vimKeystrokeMs(const std::string &path, int line, int repeats) {
    std::string out = path + ".vimtime";
    std::string script = path + ".vim";
    std::ofstream(script) << line << "\n"
                          << "let t = reltime()\n"
                          << "for i in range(" << repeats << ")\n  execute \"normal! ix\"\n  redraw\nendfor\n"
                          << "call writefile([reltimestr(reltime(t))], '" << out << "')\n"
                          << "qa!\n";
    std::string command = "TERM=xterm-256color vim -N -u NONE -U NONE -i NONE -n --cmd 'syntax on' -S '" + script +
                          "' '" + path + "' </dev/null >/dev/null 2>&1";
    double ms = -1;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(out);
        double seconds = 0;
        if (in >> seconds)
            ms = seconds * 1000 / repeats;
    }
    std::remove(out.c_str());
    std::remove(script.c_str());
    return ms;
}

int lineOf(EDITDATA *view, int offset) {
    return static_cast<int>(view->handleMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(offset), 0)) + 1;
}
}  // namespace

int main(int argc, char **argv) {
    size_t megabytes = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 100;
    std::string dir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
    std::string cFile = dir + "/pennix-keys-" + std::to_string(getpid()) + ".c";
    writeCFile(cFile, megabytes << 20);
    bool haveVim = std::system("command -v vim >/dev/null 2>&1") == 0;

    std::printf("%-8s %-16s %-16s %-16s %-14s\n", "place", "keystroke", "undo of a word", "memmove of tail",
                "vim keystroke");
    Editor editor(cFile);
    for (const Place &place : places) {
        int at = offsetAt(editor.view, place.fraction);
        int repeats = place.fraction < 1.0 ? 21 : 201;
        double key = keystrokeMs(editor, at, repeats);
        double undo = undoWordMs(editor, at, repeats / 3);
        size_t cells = static_cast<size_t>(editor.view->document->length) + 1;
        double floor = memmoveMs(cells, static_cast<size_t>(at), repeats);
        double vim = haveVim ? vimKeystrokeMs(cFile, lineOf(editor.view, at), 20) : -1;
        char vimText[32] = "-";
        if (vim >= 0)
            std::snprintf(vimText, sizeof vimText, "%.3f ms", vim);
        std::printf("%-8s %8.3f ms      %8.3f ms      %8.3f ms      %-14s\n", place.name, key, undo, floor, vimText);
    }
    std::printf("(medians; keystroke = typed character, recolouring, status update and redraw)\n");
    std::remove(cFile.c_str());
    return 0;
}
