// vim in ex mode on a file, timing itself with reltime(): what the *_compare
// programs set beside pennix's figures.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline bool vimInstalled() { return std::system("command -v vim >/dev/null 2>&1") == 0; }

// Where the ex commands given to vimFigures write their figures.
inline std::string vimFiguresFile(const std::string &path) { return path + ".vimtime"; }

// Runs `measure` (ex commands that write figures, one a line, with
// writefile() to vimFiguresFile(path)) in vim on path; the figures read back,
// none when vim wrote none.
inline std::vector<double> vimFigures(const std::string &path, const std::string &measure) {
    const std::string out = vimFiguresFile(path);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0), dup2(null, 1), dup2(null, 2);
        execlp("vim", "vim", "-N", "-u", "NONE", "-U", "NONE", "-i", "NONE", "-n", "-es", "-c", measure.c_str(), "-c",
               "qa!", path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<double> figures;
    std::ifstream in(out);
    for (double f; in >> f;)
        figures.push_back(f);
    std::remove(out.c_str());
    return figures;
}
