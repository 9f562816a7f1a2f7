// Writing a whole buffer to a file descriptor: the one loop the terminal,
// the save and the emergency copies share.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

using WriteCall = ssize_t (*)(int fd, const void *data, std::size_t n);

// Writes the n bytes at data to fd, again after an interruption. Answers 0,
// or why it stopped: the system's error number, or ENOSPC for a write that
// took nothing (trying again would never end). Calls only `write` (or the
// given stand-in for it), so a signal handler may use it.
int writeAll(int fd, const char *data, std::size_t n, WriteCall writeCall = nullptr);

inline int writeAll(int fd, std::string_view text) { return writeAll(fd, text.data(), text.size()); }
