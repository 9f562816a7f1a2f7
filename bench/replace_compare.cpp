// Replace All and its undo on a 10 MB C file, beside vim's :%s/old/new/g and
// its undo on the same file; and, in a 100 MB C file, Find Next (F3) and the
// confirming of the Find dialog (which hands the find text to the colouring
// of the window) beside the opening of that file.
// Usage: replace_compare [megabytes for the Find figures]  (vim is skipped when not installed)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "c_file.h"
#include "editor/edit_view.h"
#include "loaded_editor.h"
#include "tv/message_numbers.h"
#include "search/find_replace.h"
#include "search/search_messages.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"
#include "tv/platform/headless_driver.h"
#include "tv/program.h"
#include "vim_figures.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

size_t occurrences(const std::string &text, const std::string &word) {
    size_t n = 0;
    for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + word.size()))
        ++n;
    return n;
}

// The document window as the search commands see it: it refreshes, and it
// hands the find text to the colouring as every window does.
class Window : public TMessageTarget {
public:
    EDITDATA *view = nullptr;
    SearchHighlight highlight;
    LRESULT handleMessage(unsigned msg, WPARAM, LPARAM lParam) override {
        if (msg == DW_PUBLISHHIGHLIGHT) {
            auto *request = reinterpret_cast<const HighlightRequest *>(lParam);
            std::snprintf(highlight.text, sizeof highlight.text, "%s", request->text);
            highlight.wholeWord = request->wholeWord;
            highlight.matchCase = request->matchCase;
            view->handleMessage(EM_SETLANGUAGE, 0, langC);
        }
        return 0;
    }
};

// One editor view on a headless screen, loaded from a file and drawn.
struct Editor : LoadedEditor {
    Window window;
    SearchState state;
    WindowSearch search;

    explicit Editor(const std::string &path) : LoadedEditor(path, langC) {
        // Message boxes (the count, the end of the search) are closed at once.
        screen.onStarved = [this] { screen.pushKey(kbEsc); };
        window.view = view;
        view->document->highlight = &window.highlight;
        search.shared = &state;
        search.target = {&window, window.view};
    }
    int length() { return static_cast<int>(window.view->handleMessage(EM_GETDOCLENGTH, 0, 0)); }
};

struct Figures {
    double replace = 0, undo = -1;
    int count = 0;
};

void setTexts(Editor &editor, const char *find, const char *replacement) {
    std::snprintf(editor.state.findText, sizeof editor.state.findText, "%s", find);
    std::snprintf(editor.state.replaceText, sizeof editor.state.replaceText, "%s", replacement);
}

// Replace All as the dialog's button runs it, drawn once at the end; then one undo.
Figures replaceAllInPennix(const std::string &path, const char *find, const char *replacement, int flags) {
    Editor editor(path);
    setTexts(editor, find, replacement);
    editor.state.searchFlags = flags | srDown | srReplaceAll;
    editor.search.searchRange = {0, editor.length() + 1};
    auto t0 = Clock::now();
    replaceNext(editor.search);
    Figures f{secondsSince(t0), -1, editor.state.replacedCount};
    if (editor.window.view->handleMessage(EM_CANUNDO, 0, 0) != 0) {
        t0 = Clock::now();
        editor.window.view->handleMessage(WM_UNDO, 0, 0);
        editor.app->flushScreen();
        f.undo = secondsSince(t0);
    }
    return f;
}

// vim's own timing of :%s and of undo, measured inside vim with reltime().
std::optional<Figures> replaceAllInVim(const std::string &path, const std::string &command) {
    std::string measure = "let t=reltime() | silent " + command +
                          " | let a=reltimefloat(reltime(t)) | let t=reltime() | silent undo"
                          " | let b=reltimefloat(reltime(t)) | call writefile([string(a), string(b)], '" +
                          vimFiguresFile(path) + "')";
    std::vector<double> figures = vimFigures(path, measure);
    if (figures.size() < 2)
        return std::nullopt;
    Figures f;
    f.replace = figures[0];
    f.undo = figures[1];
    return f;
}

// vim's own time for `n` after a search, redrawing after each, per press.
std::optional<double> findNextInVim(const std::string &path, const std::string &word, int presses) {
    std::string out = path + ".vimtime";
    std::string script = path + ".vim";
    std::ofstream(script) << "call search('\\C" << word << "')\nlet @/ = '\\C" << word << "'\nredraw\n"
                          << "let t = reltime()\nfor i in range(" << presses << ")\n  normal! n\n  redraw\nendfor\n"
                          << "call writefile([reltimestr(reltime(t))], '" << out << "')\nqa!\n";
    std::string command = "TERM=xterm-256color vim -N -u NONE -U NONE -i NONE -n --cmd 'syntax on' -S '" + script +
                          "' '" + path + "' </dev/null >/dev/null 2>&1";
    std::optional<double> seconds;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(out);
        double s = 0;
        if (in >> s)
            seconds = s / presses;
    }
    std::remove(out.c_str());
    std::remove(script.c_str());
    return seconds;
}

// The median replace time and the median undo time of the runs.
Figures medianFigures(const std::vector<Figures> &runs) {
    std::vector<double> replaces, undos;
    for (const Figures &f : runs) {
        replaces.push_back(f.replace);
        undos.push_back(f.undo);
    }
    return Figures{median(replaces), median(undos), runs.empty() ? 0 : runs.front().count};
}
std::optional<Figures> medianFigures(const std::vector<std::optional<Figures>> &runs) {
    std::vector<Figures> got;
    for (const auto &f : runs)
        if (f)
            got.push_back(*f);
    return got.empty() ? std::nullopt : std::optional<Figures>(medianFigures(got));
}

std::string ms(double seconds) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f ms", seconds * 1e3);
    return seconds < 0 ? "undo not kept yet" : s;
}

void row(const char *what, const std::string &pennix, const std::string &vim) {
    std::printf("%-44s %-22s %-22s\n", what, pennix.c_str(), vim.c_str());
}

}  // namespace

int main(int argc, char **argv) {
    size_t findMegabytes = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 100;
    std::string dir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
    std::string small = dir + "/pennix-replace-" + std::to_string(getpid()) + ".c";
    std::string large = dir + "/pennix-find-" + std::to_string(getpid()) + ".c";
    const std::string text = cText(10 << 20);
    std::ofstream(small, std::ios::binary) << text;
    // The word whose count is nearest 20 000.
    std::string word = "void";
    for (const char *w : {"void", "NULL", "const", "struct", "define", "extern", "int", "char"})
        if (std::labs(static_cast<long>(occurrences(text, w)) - 20000) <
            std::labs(static_cast<long>(occurrences(text, word)) - 20000))
            word = w;
    std::string upper = word;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string groupFind = "\\(" + word.substr(0, 1) + "\\)" + word.substr(1);
    const std::string pennixGroup = "\\0" + upper.substr(1), vimGroup = "\\1" + upper.substr(1);

    bool haveVim = vimInstalled();
    const std::string noVim = "vim not installed";
    // Each figure is the median of five runs, pennix's and vim's taken in turn.
    std::vector<Figures> plains, regexps, uncoloureds;
    std::vector<std::optional<Figures>> vimPlains, vimRegexps;
    for (int run = 0; run < 5; ++run) {
        plains.push_back(replaceAllInPennix(small, word.c_str(), upper.c_str(), srMatchCase));
        regexps.push_back(replaceAllInPennix(small, groupFind.c_str(), pennixGroup.c_str(), srMatchCase | srRegexp));
        settings.setColorize(false);
        uncoloureds.push_back(replaceAllInPennix(small, word.c_str(), upper.c_str(), srMatchCase));
        settings.setColorize(true);
        if (haveVim) {
            vimPlains.push_back(replaceAllInVim(small, "%s/" + word + "/" + upper + "/g"));
            vimRegexps.push_back(replaceAllInVim(small, "%s/" + groupFind + "/" + vimGroup + "/g"));
        }
    }
    const Figures plain = medianFigures(plains), regexp = medianFigures(regexps),
                  uncoloured = medianFigures(uncoloureds);
    const auto vimPlain = medianFigures(vimPlains), vimRegexp = medianFigures(vimRegexps);

    std::printf("C file %.1f MB (system headers); \"%s\" occurs %zu times (pennix replaced %d and %d)\n",
                static_cast<double>(text.size()) / 1e6, word.c_str(), occurrences(text, word), plain.count,
                regexp.count);
    row("", "pennix", "vim");
    auto vimOr = [&](const std::optional<Figures> &f, bool undo) {
        return !haveVim ? noVim : f ? ms(undo ? f->undo : f->replace) : "-";
    };
    row("Replace All, plain", ms(plain.replace), vimOr(vimPlain, false));
    row("  the same with colouring off", ms(uncoloured.replace), "-");
    row("  its undo", ms(plain.undo), vimOr(vimPlain, true));
    row("Replace All, regexp with a group", ms(regexp.replace), vimOr(vimRegexp, false));
    row("  its undo", ms(regexp.undo), vimOr(vimRegexp, true));
    std::printf("(vim runs in ex mode, so its figures hold no redraw; pennix's hold the count's box and\n"
                " the screen at the last replacement, for which the text up to there is coloured)\n");
    std::remove(small.c_str());

    // Find in a large file: opening it, confirming Find (republishing the
    // highlight, then finding), and Find Next.
    {
        std::string big;
        while (big.size() < (findMegabytes << 20))
            big += text;
        big.resize(findMegabytes << 20);
        // A rare word every 300 KB, for Find Next over a long way.
        for (size_t at = 300000; at + 16 < big.size(); at += 300000)
            big.replace(at, 10, " zqxmark ;");
        std::ofstream(large, std::ios::binary) << big;
    }
    auto t0 = Clock::now();
    Editor editor(large);
    double open = secondsSince(t0);
    setTexts(editor, word.c_str(), "");
    editor.state.findOptions = 1;
    editor.state.findMode = 0;
    t0 = Clock::now();
    publishHighlight(editor.search, editor.state.findText, 0, 1);
    editor.state.searchFlags = deriveSearchFlags(editor.state.findOptions, editor.state.findMode);
    resetSearch(editor.search);
    findNext(editor.search);
    editor.app->flushScreen();
    double confirm = secondsSince(t0);
    constexpr int steps = 20;
    t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        searchAgain(editor.search);
        editor.app->flushScreen();
    }
    double next = secondsSince(t0) / steps;
    auto vimNext = haveVim ? findNextInVim(large, word, steps) : std::nullopt;
    setTexts(editor, "zqxmark", "");
    publishHighlight(editor.search, editor.state.findText, 0, 1);
    resetSearch(editor.search);
    findNext(editor.search);
    editor.app->flushScreen();
    const int before = editor.view->caret;
    t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        searchAgain(editor.search);
        editor.app->flushScreen();
    }
    double far = secondsSince(t0) / steps;
    const double kilobytes = (editor.view->caret - before) / 1024.0 / steps;
    auto vimFar = haveVim ? findNextInVim(large, "zqxmark", steps) : std::nullopt;
    std::printf("\n%zu MB C file\n", findMegabytes);
    row("open to first coloured screen", ms(open), "-");
    row("confirm Find (highlight, find, draw)", ms(confirm), "-");
    row("Find Next (F3), each", ms(next), !haveVim ? noVim : vimNext ? ms(*vimNext) : "-");
    char farRow[64];
    std::snprintf(farRow, sizeof farRow, "Find Next %.0f KB on, each", kilobytes);
    row(farRow, ms(far), !haveVim ? noVim : vimFar ? ms(*vimFar) : "-");
    std::remove(large.c_str());
    return 0;
}
