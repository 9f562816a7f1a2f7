#include "syntax/languages.h"

#include <gtest/gtest.h>

TEST(LanguageFromName, EndingDecidesWithoutCase) {
    struct Case {
        const char *name;
        int language;
    };
    const Case cases[] = {
        {"Main.CPP", langC},
        {"x.H", langC},
        {"y.c", langC},
        {"x.hpp", langNone},
        {"x.cc", langNone},
        {"x.cs", langNone},
        {"MENU.RC", langResource},
        {"boot.NAS", langAssembly},
        {"macros.inc", langAssembly},
        {"start.ASI", langAssembly},
        {"readme", langNone},
        {"", langNone},
        {"lib.c/start.asm", langAssembly},
        {"lib.asm/main.c", langC},
        {".c", langC},
        {"c", langNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(languageFromName(c.name), c.language) << c.name;
    EXPECT_EQ(languageFromName(nullptr), langNone);
}
