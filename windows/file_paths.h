// File names as Linux has them: absolute names for what the user typed, and
// telling whether two names reach one file.
#pragma once

#include <string>
#include <string_view>

// The current directory, or an empty string when it cannot be had.
std::string currentDirectory();

// The name joined to the current directory (when it is not absolute) with
// ".", ".." and doubled slashes removed. Symlinks are left as they are, so the
// name stays the one the user chose.
std::string absolutePath(std::string_view name);

// Whether two names reach one file: the same bytes, or two existing names of
// one file (a symlink, a hard link). An empty name reaches no file.
bool sameFile(const char *a, const char *b);
