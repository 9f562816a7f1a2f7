// A regular expression over one long line: a*b on a line of 200 000 a, where
// no b is found. Find (forward and up) and Replace All as the commands run
// them, beside vim's search() and :s on the same file; a*b as a wildcard
// pattern searched up; and the engine alone trying every start, as it did
// before passing over the starts a failed leading repetition covered (on a
// tenth of the line: the time grows with the square of the length).
// Usage: long_line_compare [characters]   (vim is skipped when not installed)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tv/message_numbers.h"
#include "loaded_editor.h"
#include "search/find_replace.h"
#include "syntax/languages.h"
#include "vim_figures.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

const char *const pattern = "a*b";

// One command on the loaded file as the window runs it: the box that says
// "Reached end of search" or the count is closed at once.
double timeCommand(const std::string &path, int flags, void (*command)(WindowSearch &)) {
    LoadedEditor editor(path, langNone);
    SearchState state;
    WindowSearch search;
    search.shared = &state;
    search.target = {nullptr, editor.view};
    std::snprintf(state.findText, sizeof state.findText, "%s", pattern);
    state.searchFlags = flags;
    const int length = static_cast<int>(editor.view->handleMessage(EM_GETDOCLENGTH, 0, 0));
    int caret[2] = {flags & srDown ? 0 : length, flags & srDown ? 0 : length};
    editor.view->handleMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(caret));
    resetSearch(search);
    if (flags & srReplaceAll)
        search.searchRange = {0, length + 1};
    auto t0 = Clock::now();
    command(search);
    return secondsSince(t0);
}

// The engine alone over a line of n a, trying every start.
double everyStart(int n) {
    const std::string line(static_cast<size_t>(n), 'a');
    Regexp *re = regexpCompile(pattern, rfOperators, nullptr);
    re->skipKnownFailures = false;
    auto t0 = Clock::now();
    regexpExec(re, line.c_str(), 0, n, n);
    double s = secondsSince(t0);
    regexpFree(re);
    return s;
}

// vim's own timing of an ex command on the file, measured inside vim.
std::optional<double> vimSeconds(const std::string &path, const std::string &command) {
    std::vector<double> figures = vimFigures(path, "let t=reltime() | silent! " + command +
                                                       " | call writefile([string(reltimefloat(reltime(t)))], '" +
                                                       vimFiguresFile(path) + "')");
    return figures.empty() ? std::nullopt : std::optional<double>(figures[0]);
}

std::string ms(std::optional<double> seconds) {
    if (!seconds)
        return "-";
    char s[32];
    std::snprintf(s, sizeof s, "%.1f ms", *seconds * 1e3);
    return s;
}

void row(const char *what, const std::string &pennix, const std::string &vim) {
    std::printf("%-48s %-16s %-16s\n", what, pennix.c_str(), vim.c_str());
}

}  // namespace

int main(int argc, char **argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 200000;
    std::string dir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
    std::string path = dir + "/pennix-long-line-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << std::string(static_cast<size_t>(n), 'a') << '\n';
    const bool haveVim = vimInstalled();
    auto vim = [&](const std::string &command) {
        return haveVim ? ms(vimSeconds(path, command)) : std::string("vim not installed");
    };

    std::printf("%s on one line of %d a (no b anywhere)\n", pattern, n);
    row("", "pennix", "vim");
    row("Find from the top (round to the top again)", ms(timeCommand(path, srRegexp | srDown, findNext)),
        vim("call search('a*b', 'w')"));
    row("Find up from the end", ms(timeCommand(path, srRegexp, findNext)), vim("call search('a*b', 'bw')"));
    row("Replace All", ms(timeCommand(path, srRegexp | srDown | srReplaceAll, replaceNext)), vim("%s/a*b//g"));
    // vim's a.*b searched up takes minutes here.
    row("Wildcard a*b, Find up from the end", ms(timeCommand(path, srWildcard, findNext)), "-");
    row("engine trying every start, a tenth of the line", ms(everyStart(n / 10)), "-");
    std::remove(path.c_str());
    return 0;
}
