/*
 * Locates, reads and writes the XML settings file. configPath and besideProgram derive a file next
 * to the program, and userConfigFile derives one under the XDG or home configuration folder; the
 * caller chooses between them. loadSettings parses the file with readXmlFile and copies the known
 * attributes straight into PennixCfg fields. Each value is checked against its range and falls
 * back to the current value. saveSettings writes the same elements back in a fixed layout, recent
 * files last, and reports any failed write.
 */
#include "settings/config_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "settings/pennix_cfg.h"
#include "settings/xml_reader.h"

namespace {

// Only this many recent files are written, whatever the list's capacity.
constexpr int savedRecentFiles = 5;

struct FileCloser {
    void operator()(FILE *file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

constexpr int maxTabIndent = 9999;  // the four digits the Options dialog takes

// A decimal number with optional leading white space and sign (text that is
// no number reads as 0), taken only within low ... high: a value the Options
// dialog could not have given leaves fallback, the default.
int readInRange(const std::string &text, int low, int high, int fallback) {
    // strtol reads the leading number and ignores what follows, so "12abc" gives 12. An overflow
    // clamps to LONG_MAX, which lies outside every range used here and so leaves fallback.
    // Example: a tab indent of "0" is below 1 and keeps the current width.
    long value = std::strtol(text.c_str(), nullptr, 10);
    return value >= low && value <= high ? static_cast<int>(value) : fallback;
}

// A check box: 0 or 1.
bool readFlag(const std::string &text, bool fallback) { return readInRange(text, 0, 1, fallback) != 0; }

}  // namespace

std::string configPath(std::string_view programPath) {
    // Example: "/usr/bin/pennix" gives "/usr/bin/pennix.cfg", "./pennix" gives "./pennix.cfg", and
    // "pennix" gives just "pennix.cfg".
    std::size_t slash = programPath.rfind('/');
    std::string path;
    if (slash != std::string_view::npos)
        path.assign(programPath.substr(0, slash + 1));
    return path + "pennix.cfg";
}

std::string besideProgram(std::string_view programPath) {
    if (programPath.find('/') != std::string_view::npos)
        return configPath(programPath);
    char exe[PATH_MAX];
    // readlink appends no NUL, so the returned length n bounds the path.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return {};
    return configPath(std::string_view(exe, static_cast<size_t>(n)));
}

std::string userConfigFile() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used; a relative or empty one falls through to the home
    // folder.
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/pennix/pennix.cfg";
    const char *home = std::getenv("HOME");
    if (home == nullptr || home[0] == 0) {
        // With HOME unset or empty, the password database supplies the user's home directory.
        const passwd *user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == 0)
        return {};
    return std::string(home) + "/.config/pennix/pennix.cfg";
}

namespace {
// Makes every missing folder on the way to the file; the new ones are the user's only.
void makeFolderOf(const std::string &file) {
    // The search starts at index 1, so the leading '/' of an absolute path does not yield an empty
    // name. Each prefix up to a '/' is made, never the file itself. Example:
    // "/h/u/.config/pennix/pennix.cfg" makes /h, /h/u, /h/u/.config and /h/u/.config/pennix. Any
    // error other than EEXIST stops the loop.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        if (mkdir(file.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return;
}
}  // namespace

bool loadSettings(PennixCfg &cfg) {
    FileHandle file(std::fopen(cfg.configFile().c_str(), "r"));
    if (!file)
        return false;
    // A file that does not parse, or whose root is not PENNIXCFG, leaves every setting untouched.
    XmlTree root = readXmlFile(file.get());
    if (!root || root->name != "PENNIXCFG")
        return false;
    // Fields are written directly through the friend access, so modified stays as it was. Unknown
    // elements and attributes are skipped.
    for (const XmlElement *element = root->children; element != nullptr; element = element->next) {
        const std::string &name = element->name;
        for (const XmlAttribute *a = element->attributes; a != nullptr; a = a->next) {
            if (name == "AUTOFORMAT") {
                if (a->name == "format")
                    cfg.autoFormat = readFlag(a->value, cfg.autoFormat);
                else if (a->name == "indent")
                    cfg.autoIndent = readFlag(a->value, cfg.autoIndent);
                else if (a->name == "colorize")
                    cfg.colorize = readFlag(a->value, cfg.colorize);
            } else if (name == "TABS") {
                if (a->name == "asSpaces") {
                    cfg.tabsAsSpaces = readFlag(a->value, cfg.tabsAsSpaces);
                } else if (a->name == "indent") {
                    cfg.tabIndent = readInRange(a->value, 1, maxTabIndent, cfg.tabIndent);
                }
            } else if (name == "GENERAL") {
                if (a->name == "parenMatch")
                    cfg.matchParenthesis = readFlag(a->value, cfg.matchParenthesis);
                else if (a->name == "backupFiles")
                    cfg.backupFiles = readFlag(a->value, cfg.backupFiles);
                else if (a->name == "showLineNumbers")
                    cfg.showLineNumbers = readFlag(a->value, cfg.showLineNumbers);
            }
        }
        // A FILEMRU element has no attributes of its own; its ITEM children hold the path as text
        // and the title as an attribute.
        if (name != "FILEMRU")
            continue;
        for (const XmlElement *item = element->children; item != nullptr; item = item->next) {
            for (const XmlAttribute *a = item->attributes; a != nullptr; a = a->next) {
                if (a->name == "title") {
                    // atEnd keeps the file's order, so the first ITEM ends up at slot 0. An ITEM
                    // without a title attribute is not added.
                    cfg.mru.add(item->text, a->value, true);
                    break;
                }
            }
        }
    }
    return true;
}

bool saveSettings(const PennixCfg &cfg, bool makeFolder) {
    if (makeFolder)
        makeFolderOf(cfg.configFile());
    // The handle closes the file on every early return; at the end it is released to an explicit
    // fclose, so the close result can be checked without closing twice.
    FileHandle file(std::fopen(cfg.configFile().c_str(), "w"));
    if (!file)
        return false;
    FILE *out = file.get();
    bool written = true;
    // written turns false at the first negative result from fputs or fprintf and stays false;
    // writing goes on regardless.
    auto put = [&](int result) { written = written && result >= 0; };
    put(std::fputs("<PENNIXCFG>\n", out));
    put(std::fprintf(out, "\t<AUTOFORMAT format=\"%d\" indent=\"%d\" colorize=\"%d\"/>\n", int(cfg.getAutoFormat()),
                     int(cfg.getAutoIndent()), int(cfg.getColorize())));
    put(std::fprintf(out, "\t<TABS asSpaces=\"%d\" indent=\"%d\"/>\n", int(cfg.getTabsAsSpaces()), cfg.getTabIndent()));
    put(std::fprintf(out, "\t<GENERAL parenMatch=\"%d\" backupFiles=\"%d\" showLineNumbers=\"%d\"/>\n",
                     int(cfg.getMatchParenthesis()), int(cfg.getBackupFiles()), int(cfg.getShowLineNumbers())));
    put(std::fputs("\t<FILEMRU>\n", out));
    const MRU &mru = cfg.getMru();
    // Stops at the fifth entry or at the first empty slot, whichever comes first.
    for (int i = 0; i < savedRecentFiles && mru.get(i) != nullptr; ++i) {
        const MRUItem &item = *mru.get(i);
        put(std::fprintf(out, "\t\t<ITEM title=\"%s\">%s</ITEM>\n", xmlEscape(item.title, true).c_str(),
                         xmlEscape(item.path, false).c_str()));
    }
    put(std::fputs("\t</FILEMRU>\n", out));
    put(std::fputs("</PENNIXCFG>\n", out));
    // Closing reports a write that failed late (a full disk, for one).
    return std::fclose(file.release()) == 0 && written;
}
