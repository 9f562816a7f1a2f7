// UTF-8 text in the running application: bytes nobody edited come back
// unchanged, typed characters go in as their UTF-8 bytes, and names show as
// characters in the title and the tab bar.
#include <string>

#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "tv/utf8.h"
#include "tests/scratch_dir.h"

namespace {
class Utf8TextTest : public AppTest {
protected:
    ScratchDir dir;
    bool backups = settings.getBackupFiles();
    void SetUp() override { settings.setBackupFiles(false); }
    void TearDown() override {
        AppTest::TearDown();
        settings.setBackupFiles(backups);
    }
};

// Every byte value but NUL and CR (which the loader treats on its own), and
// every kind of malformed sequence, each also before a line end.
std::string everyByteAndMalformedKind() {
    std::string s;
    for (int b = 1; b < 256; ++b)
        if (b != '\r')
            s += static_cast<char>(b);
    s += "\n\x80 \xBF\xBF \xC3\n\xE6\x9D\n\xF0\x9F\x98\n\xC0\xAF \xC1\xBF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80 "
         "\xF8\x88\x80\x80\x80 \xFC\xFF \xFE\n caf\xE9 \xC3";
    return s;
}
}  // namespace

TEST_F(Utf8TextTest, UneditedBytesSurviveAnEditElsewhereAndTypedCharactersAreUtf8) {
    const std::string original = everyByteAndMalformedKind();
    std::string path = dir.write("bytes.txt", original);
    start({path});
    ASSERT_EQ(windowCount(), 1);
    // At the start of the text: é, a wide 中, then Backspace takes 中 whole.
    screen.pushText("\xC3\xA9\xE4\xB8\xAD");
    screen.pushKey(kbBack);
    screen.pushCommand(cmSaveFile);
    pump();
    EXPECT_EQ(dir.read("bytes.txt"), "\xC3\xA9" + original);
}

TEST_F(Utf8TextTest, AUtf8FileNameShowsAsCharactersInTheTitleAndTheTabBar) {
    std::string path = dir.write("\xE6\x9D\xB1\xE4\xBA\xAC.c", "int x;\n");
    start({path});
    ASSERT_EQ(windowCount(), 1);
    const std::string name = "\xE6\x9D\xB1\xE4\xBA\xAC.c";
    EXPECT_NE(row(1).find(name), std::string::npos) << row(1);  // the tab bar
    // The title is centred by its columns, not its bytes.
    DWINFO *w = windowChain;
    std::string title = w->getTitle(w->size.x);
    ASSERT_NE(title.find(name), std::string::npos);
    TPoint top = w->makeGlobal({0, 0});
    std::string titleRow = row(top.y);
    size_t at = titleRow.find(" " + title + " ");
    ASSERT_NE(at, std::string::npos) << titleRow;
    EXPECT_EQ(utf8::columns(titleRow.substr(0, at)) + 1 - top.x, (w->size.x - utf8::columns(title)) / 2) << titleRow;
}
