// The editor's options and its recently used files, with lookup by key name.
#pragma once

#include <string>
#include <string_view>

#include "settings/mru.h"

class PennixCfg {
public:
    // Defaults only, bound to no configuration file: nothing is loaded and
    // nothing is ever written until bindFile is called.
    PennixCfg() = default;
    // Defaults, then the given configuration file loaded over them.
    explicit PennixCfg(std::string configFile);
    // Writes the configuration file when something changed (see finish).
    ~PennixCfg();
    PennixCfg(const PennixCfg &) = delete;
    PennixCfg &operator=(const PennixCfg &) = delete;

    // Binds the object to a configuration file and loads it over the current
    // values; modified is left as it was. With makeFolder the file's folder is
    // made when the file is first written.
    void bindFile(std::string configFile, bool makeFolder = false);
    const std::string &configFile() const { return file; }
    // Writes the configuration file now if something changed since it was
    // loaded or last written; a later change is written again. Returns false
    // only when a write was due and failed.
    bool finish();

    bool getColorize() const { return colorize; }
    bool getAutoIndent() const { return autoIndent; }
    bool getTabsAsSpaces() const { return tabsAsSpaces; }
    bool getAutoFormat() const { return autoFormat; }
    int getTabIndent() const { return tabIndent; }
    bool getMatchParenthesis() const { return matchParenthesis; }
    bool getBackupFiles() const { return backupFiles; }
    bool getShowLineNumbers() const { return showLineNumbers; }
    bool isModified() const { return modified; }

    // Every setter marks the settings modified, even when the value stays.
    void setColorize(bool value);
    void setAutoIndent(bool value);
    void setTabsAsSpaces(bool value);
    void setAutoFormat(bool value);
    // A width below 1 is not taken; the old width stays.
    void setTabIndent(int value);
    void setMatchParenthesis(bool value);
    void setBackupFiles(bool value);
    void setShowLineNumbers(bool value);
    void markModified() { modified = true; }

    // The recently used files, newest first. Whoever adds to it calls
    // markModified so that the list is saved.
    MRU &getMru() { return mru; }
    const MRU &getMru() const { return mru; }

private:
    friend bool loadSettings(PennixCfg &cfg);

    bool colorize = true;
    bool autoIndent = true;
    bool tabsAsSpaces = true;
    bool autoFormat = true;
    int tabIndent = 4;
    bool matchParenthesis = true;
    bool backupFiles = true;
    bool showLineNumbers = true;
    bool modified = false;
    MRU mru;
    std::string file;  // empty: bound to no file
    bool folderOnWrite = false;  // make the file's folder when writing it
};

// The program's settings. It starts with the defaults and bound to no file;
// initSettings binds it to its configuration file.
extern PennixCfg settings;

// Binds the program's settings to their configuration file and loads it: a
// "pennix.cfg" beside the program started as argv0 when one exists (a
// portable copy), else the user's own (userConfigFile), whose folder is made
// when it is first written. Nothing is ever written into the current
// directory. Call once at start, before the application.
void initSettings(const char *argv0);
// Writes the program's configuration file if anything changed; also done
// when the program's settings are destroyed at exit.
bool finishSettings();

// Option lookup by key name, compared exactly: "TAB_INDENT" for the int,
// "COLORIZE", "AUTO_INDENT", "AUTO_FORMAT", "TABS_AS_SPACES",
// "MATCH_PARENTHESIS", "BACKUP_FILES", "LINE_NUMBERS" for the booleans
// (0 or 1). Any other name gives 0.
int getIntSetting(std::string_view name);
int getBoolSetting(std::string_view name);

// The same lookups by name in the program's code, so that a misspelt option
// does not compile (a misspelt key name silently answers 0). Each answers
// what the lookup of its key name answers, read at the moment of the call.
int tabIndentSetting();          // "TAB_INDENT"
bool colorizeSetting();          // "COLORIZE"
bool autoIndentSetting();        // "AUTO_INDENT"
bool autoFormatSetting();        // "AUTO_FORMAT"
bool tabsAsSpacesSetting();      // "TABS_AS_SPACES"
bool matchParenthesisSetting();  // "MATCH_PARENTHESIS"
bool backupFilesSetting();       // "BACKUP_FILES"
bool lineNumbersSetting();       // "LINE_NUMBERS"
