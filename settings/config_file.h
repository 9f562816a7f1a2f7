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

// The configuration file beside the program: configPath of the program path
// when it names a directory; a program found through PATH (no '/') is looked
// up through /proc/self/exe instead, never in the current directory. Empty
// when the program's place cannot be had.
std::string besideProgram(std::string_view programPath);

// The user's own configuration file: $XDG_CONFIG_HOME/pennix/pennix.cfg, or
// ~/.config/pennix/pennix.cfg when that variable is unset, empty or not an
// absolute path. Empty when there is no home directory either.
std::string userConfigFile();

// Loads the settings' configuration file over its current values. Nothing at
// all is taken from a file that cannot be read or is not well formed; the
// settings are not marked modified. Returns whether the file was taken.
bool loadSettings(PennixCfg &cfg);

// Writes the settings and the first five recently used files to the
// settings' configuration file, replacing it; with makeFolder a missing
// folder of the file is made first (private to the user). Returns false when
// the file could not be written completely.
bool saveSettings(const PennixCfg &cfg, bool makeFolder = false);
