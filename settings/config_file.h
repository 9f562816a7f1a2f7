// Where the configuration file "pennix.cfg" lives, and how the settings are
// read from it and written to it.
#pragma once

#include <string>
#include <string_view>

class PennixCfg;

// The directory of the program path (argument 0) as given, up to and with
// its last '/', followed by "pennix.cfg"; without a '/' the file is in the
// current directory.
std::string configPath(std::string_view programPath);

// Loads the settings' configuration file over its current values. Nothing at
// all is taken from a file that cannot be read or is not well formed; the
// settings are not marked modified. Returns whether the file was taken.
bool loadSettings(PennixCfg &cfg);

// Writes the settings and the first five recently used files to the
// settings' configuration file, replacing it. Returns false when the file
// could not be written completely.
bool saveSettings(const PennixCfg &cfg);
