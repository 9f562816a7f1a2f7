// A temporary directory for configuration files, and a way to compare whole
// settings objects.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "settings/pennix_cfg.h"
#include "tests/scratch_dir.h"

class ConfigDir : public ::testing::Test {
protected:

    void write(const std::string &content) const { std::ofstream(cfg, std::ios::binary) << content; }
    std::string read() const {
        std::ifstream in(cfg, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ScratchDir scratch;
    std::filesystem::path dir = scratch.root();
    std::string cfg = (dir / "pennix.cfg").string();
};

// Every option and recent file in one line, for whole-object comparisons.
inline std::string describe(const PennixCfg &s) {
    std::ostringstream out;
    out << s.getColorize() << s.getAutoIndent() << s.getTabsAsSpaces() << s.getAutoFormat() << ' ' << s.getTabIndent()
        << ' ' << s.getMatchParenthesis() << s.getBackupFiles() << s.getShowLineNumbers();
    for (int i = 0; s.getMru().get(i) != nullptr; ++i)
        out << " [" << s.getMru().get(i)->title << "|" << s.getMru().get(i)->path << "]";
    return out.str();
}
