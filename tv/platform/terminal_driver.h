// The driver for a real terminal (ncursesw).
#pragma once

#include <memory>
#include <string>

#include "tv/platform/driver.h"

// Takes over the terminal. On failure (not a terminal, unusable TERM) returns
// null with a one-line reason in error and leaves the terminal untouched.
// The terminal is given back when the driver is destroyed, and also on fatal
// signals, SIGTERM and SIGHUP.
std::unique_ptr<PlatformDriver> createTerminalDriver(std::string &error);
