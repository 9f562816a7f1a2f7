// The names given on the command line, with the line each is to open at.
#pragma once

#include <string>
#include <vector>

struct CommandLineFile {
    std::string name;  // as typed, a ":N" line suffix taken off
    int line = -1;     // 1-based line to go to once open; -1 for none
};

// The files named in argv[1] ... argv[argc - 1], in order. "+N" gives the
// line of the name that follows it (a "+N" with no name after it is
// dropped); "NAME:N" is NAME at line N unless a file of that whole name
// exists. A line below 1 counts as 1, a number too large for an int as the
// largest; a line beyond the text is left to the window, whose go-to-line
// stops at the last line.
std::vector<CommandLineFile> commandLineFiles(int argc, char **argv);

// What a command-line name reaches, for the message the user is owed.
enum class NameKind {
    file,       // an existing file, or a new one in an existing folder
    directory,  // a folder: it cannot be edited
    noFolder,   // a new name in a folder that does not exist
};
NameKind nameKind(const std::string &path);
