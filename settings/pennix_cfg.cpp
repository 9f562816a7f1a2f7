#include "settings/pennix_cfg.h"

#include <sys/stat.h>

#include <utility>

#include "settings/config_file.h"

PennixCfg settings;

PennixCfg::PennixCfg(std::string configFile) { bindFile(std::move(configFile)); }

PennixCfg::~PennixCfg() { finish(); }

void PennixCfg::bindFile(std::string configFile, bool makeFolder) {
    file = std::move(configFile);
    folderOnWrite = makeFolder;
    loadSettings(*this);
}

bool PennixCfg::finish() {
    if (!modified || file.empty())
        return true;
    if (!saveSettings(*this, folderOnWrite))
        return false;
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
    if (!beside.empty() && stat(beside.c_str(), &info) == 0)
        settings.bindFile(beside);
    else
        settings.bindFile(userConfigFile(), true);
}

bool finishSettings() { return settings.finish(); }

int getIntSetting(std::string_view name) { return name == "TAB_INDENT" ? settings.getTabIndent() : 0; }

int getBoolSetting(std::string_view name) {
    if (name == "COLORIZE")
        return settings.getColorize();
    if (name == "AUTO_INDENT")
        return settings.getAutoIndent();
    if (name == "AUTO_FORMAT")
        return settings.getAutoFormat();
    if (name == "TABS_AS_SPACES")
        return settings.getTabsAsSpaces();
    if (name == "MATCH_PARENTHESIS")
        return settings.getMatchParenthesis();
    if (name == "BACKUP_FILES")
        return settings.getBackupFiles();
    if (name == "LINE_NUMBERS")
        return settings.getShowLineNumbers();
    return 0;
}
