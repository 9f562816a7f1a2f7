#include "settings/config_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "settings/pennix_cfg.h"
#include "settings/xml_reader.h"

namespace {

constexpr int savedRecentFiles = 5;

struct FileCloser {
    void operator()(FILE *file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// A decimal number with optional leading white space and sign; anything
// else reads as 0, and numbers beyond int are held at its limits.
int readNumber(const std::string &text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool readFlag(const std::string &text) { return readNumber(text) != 0; }

}  // namespace

std::string configPath(std::string_view programPath) {
    std::size_t slash = programPath.rfind('/');
    std::string path;
    if (slash != std::string_view::npos)
        path.assign(programPath.substr(0, slash + 1));
    return path + "pennix.cfg";
}

bool loadSettings(PennixCfg &cfg) {
    FileHandle file(std::fopen(cfg.configFile().c_str(), "r"));
    if (!file)
        return false;
    XmlTree root = readXmlFile(file.get());
    if (!root || root->name != "PENNIXCFG")
        return false;
    for (const XmlElement *element = root->children; element != nullptr; element = element->next) {
        const std::string &name = element->name;
        for (const XmlAttribute *a = element->attributes; a != nullptr; a = a->next) {
            if (name == "AUTOFORMAT") {
                if (a->name == "format")
                    cfg.autoFormat = readFlag(a->value);
                else if (a->name == "indent")
                    cfg.autoIndent = readFlag(a->value);
                else if (a->name == "colorize")
                    cfg.colorize = readFlag(a->value);
            } else if (name == "TABS") {
                if (a->name == "asSpaces") {
                    cfg.tabsAsSpaces = readFlag(a->value);
                } else if (a->name == "indent") {
                    int width = readNumber(a->value);
                    if (width >= 1)
                        cfg.tabIndent = width;
                }
            } else if (name == "GENERAL") {
                if (a->name == "parenMatch")
                    cfg.matchParenthesis = readFlag(a->value);
                else if (a->name == "backupFiles")
                    cfg.backupFiles = readFlag(a->value);
                else if (a->name == "showLineNumbers")
                    cfg.showLineNumbers = readFlag(a->value);
            }
        }
        if (name != "FILEMRU")
            continue;
        for (const XmlElement *item = element->children; item != nullptr; item = item->next) {
            for (const XmlAttribute *a = item->attributes; a != nullptr; a = a->next) {
                if (a->name == "title") {
                    cfg.mru.add(item->text, a->value, true);
                    break;
                }
            }
        }
    }
    return true;
}

bool saveSettings(const PennixCfg &cfg) {
    FileHandle file(std::fopen(cfg.configFile().c_str(), "w"));
    if (!file)
        return false;
    FILE *out = file.get();
    bool written = true;
    auto put = [&](int result) { written = written && result >= 0; };
    put(std::fputs("<PENNIXCFG>\n", out));
    put(std::fprintf(out, "\t<AUTOFORMAT format=\"%d\" indent=\"%d\" colorize=\"%d\"/>\n", int(cfg.getAutoFormat()),
                     int(cfg.getAutoIndent()), int(cfg.getColorize())));
    put(std::fprintf(out, "\t<TABS asSpaces=\"%d\" indent=\"%d\"/>\n", int(cfg.getTabsAsSpaces()), cfg.getTabIndent()));
    put(std::fprintf(out, "\t<GENERAL parenMatch=\"%d\" backupFiles=\"%d\" showLineNumbers=\"%d\"/>\n",
                     int(cfg.getMatchParenthesis()), int(cfg.getBackupFiles()), int(cfg.getShowLineNumbers())));
    put(std::fputs("\t<FILEMRU>\n", out));
    const MRU &mru = cfg.getMru();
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
