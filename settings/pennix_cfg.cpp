/*
 * Holds the editor's options in PennixCfg, along with the global settings object the rest of the
 * program reads. Setters change a field and set modified. bindFile points the object at a file and
 * loads it. finish writes the file back only when the object is modified and bound, and the
 * destructor calls it at exit. initSettings picks the file at start, and the name lookups read the
 * global object at each call.
 */
#include "settings/pennix_cfg.h"

#include <sys/stat.h>

#include <utility>

#include "settings/config_file.h"

PennixCfg settings;

PennixCfg::PennixCfg(std::string configFile) { bindFile(std::move(configFile)); }

PennixCfg::~PennixCfg() { finish(); }

// loadSettings fills the fields directly, so a file read successfully does not make the object
// modified. A missing or unreadable file keeps the current values.
void PennixCfg::bindFile(std::string configFile, bool makeFolder) {
    file = std::move(configFile);
    folderOnWrite = makeFolder;
    loadSettings(*this);
}

bool PennixCfg::finish() {
    // An unbound object (empty file name) or unchanged settings count as success with nothing
    // written.
    if (!modified || file.empty())
        return true;
    if (!saveSettings(*this, folderOnWrite))
        return false;
    // Cleared only after a successful write, so a failed write is tried again by the next finish,
    // including the one in the destructor.
    modified = false;
    return true;
}

void PennixCfg::setColorize(bool value) {
    colorize = value;
    modified = true;
}

void PennixCfg::setAutoIndent(bool value) {
    autoIndent = value;
    modified = true;
}

void PennixCfg::setTabsAsSpaces(bool value) {
    tabsAsSpaces = value;
    modified = true;
}

void PennixCfg::setAutoFormat(bool value) {
    autoFormat = value;
    modified = true;
}

void PennixCfg::setTabIndent(int value) {
    // The change is marked even when value is refused, so the file is rewritten with the same
    // width.
    if (value >= 1)
        tabIndent = value;
    modified = true;
}

void PennixCfg::setMatchParenthesis(bool value) {
    matchParenthesis = value;
    modified = true;
}

void PennixCfg::setBackupFiles(bool value) {
    backupFiles = value;
    modified = true;
}

void PennixCfg::setShowLineNumbers(bool value) {
    showLineNumbers = value;
    modified = true;
}

void initSettings(const char *argv0) {
    std::string beside = besideProgram(argv0 != nullptr ? argv0 : "");
    struct stat info;
    // stat only checks that a file beside the program exists; that file is then bound without
    // making folders. Otherwise the user's file is bound. Its name is empty when no home is found,
    // and nothing is then ever written.
    if (!beside.empty() && stat(beside.c_str(), &info) == 0)
        settings.bindFile(beside);
    else
        settings.bindFile(userConfigFile(), true);
}

bool finishSettings() { return settings.finish(); }

int tabIndentSetting() { return settings.getTabIndent(); }
bool colorizeSetting() { return settings.getColorize(); }
bool autoIndentSetting() { return settings.getAutoIndent(); }
bool autoFormatSetting() { return settings.getAutoFormat(); }
bool tabsAsSpacesSetting() { return settings.getTabsAsSpaces(); }
bool matchParenthesisSetting() { return settings.getMatchParenthesis(); }
bool backupFilesSetting() { return settings.getBackupFiles(); }
bool lineNumbersSetting() { return settings.getShowLineNumbers(); }

int getIntSetting(std::string_view name) { return name == "TAB_INDENT" ? tabIndentSetting() : 0; }

// Each comparison is exact and case-sensitive, and the bool answer becomes 0 or 1.
int getBoolSetting(std::string_view name) {
    if (name == "COLORIZE")
        return colorizeSetting();
    if (name == "AUTO_INDENT")
        return autoIndentSetting();
    if (name == "AUTO_FORMAT")
        return autoFormatSetting();
    if (name == "TABS_AS_SPACES")
        return tabsAsSpacesSetting();
    if (name == "MATCH_PARENTHESIS")
        return matchParenthesisSetting();
    if (name == "BACKUP_FILES")
        return backupFilesSetting();
    if (name == "LINE_NUMBERS")
        return lineNumbersSetting();
    return 0;
}
