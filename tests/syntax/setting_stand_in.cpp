// The colouring asks the settings for "COLORIZE"; this stand-in lets the
// tests switch it without the settings object.
#include <string_view>

#include "cells.h"

bool colorizeSetting = true;

int getBoolSetting(std::string_view name) { return name == "COLORIZE" && colorizeSetting ? 1 : 0; }
