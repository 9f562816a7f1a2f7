// Random and mutated configuration files: each either loads completely or
// leaves every default, and none crashes or leaks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "settings/pennix_cfg.h"
#include "settings/xml_reader.h"

using ConfigFuzz = ConfigDir;

namespace {

// Pieces for random documents: markup punctuation, valid entities and an unknown one, comment and
// instruction delimiters, names including the PENNIXCFG root the test checks for, a negative and
// other numbers, and a NUL byte. The long strings have 128 and 2048 characters, lengths the reader
// tests refuse for names and values.
const std::vector<std::string> tokens = {"<",
                                         ">",
                                         "</",
                                         "/>",
                                         "\"",
                                         "'",
                                         "=",
                                         " ",
                                         "\n",
                                         "\t",
                                         "&",
                                         "&amp;",
                                         "&lt;",
                                         "&quot;",
                                         "&x;",
                                         "<!--",
                                         "-->",
                                         "<?",
                                         "?>",
                                         "PENNIXCFG",
                                         "TABS",
                                         "AUTOFORMAT",
                                         "GENERAL",
                                         "FILEMRU",
                                         "ITEM",
                                         "title",
                                         "indent",
                                         "asSpaces",
                                         "format",
                                         "colorize",
                                         "parenMatch",
                                         "0",
                                         "1",
                                         "-1",
                                         "8",
                                         "abc",
                                         "/p/x.c",
                                         std::string(128, 'N'),
                                         std::string(2048, 'v'),
                                         std::string(1, '\0')};

// All randomness comes from one seeded generator, so a failing round happens again on every run.
class Fuzzer {
public:
    explicit Fuzzer(unsigned seed) : rng(seed) {}

    // Uniform in 0 to n - 1, so below(2) is 0 or 1. n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    const std::string &token() { return tokens[below(static_cast<int>(tokens.size()))]; }

    // Returns 1 to maxLength characters, including &, <, > and quotes, so saving must escape them.
    std::string text(int maxLength) {
        static const std::string alphabet = "abcXYZ019 ./&<>\"'~-_";
        std::string out;
        for (int n = below(maxLength) + 1; n > 0; --n)
            out += alphabet[below(static_cast<int>(alphabet.size()))];
        return out;
    }

    // Random values saved through the settings object itself.
    void randomize(PennixCfg &s) {
        s.setColorize(below(2));
        s.setAutoIndent(below(2));
        s.setTabsAsSpaces(below(2));
        s.setAutoFormat(below(2));
        // Tab widths from 1 to 20, so a valid indent is never zero.
        s.setTabIndent(below(20) + 1);
        s.setMatchParenthesis(below(2));
        s.setBackupFiles(below(2));
        s.setShowLineNumbers(below(2));
        // Up to six adds against a list that holds five, so a full list is sometimes overflowed.
        for (int n = below(7); n > 0; --n) {
            std::string path = "/";  // appended, not prefixed: keeps a compiler warning quiet
            path += text(40);
            path += 'x';
            s.getMru().add(path, text(20), below(2));
        }
    }

    // Picks a position and a span of 1 to 8 bytes cut at the end. For a size of 10 and at = 7, a
    // draw of 6 gives a span of 3. An empty document gives at = 0 and a span of 0, and the byte
    // overwrite is skipped.
    void mutate(std::string &doc) {
        int at = doc.empty() ? 0 : below(static_cast<int>(doc.size()));
        int span = std::min<int>(below(8) + 1, static_cast<int>(doc.size()) - at);
        switch (below(5)) {
        case 0:
            if (!doc.empty())
                doc[at] = static_cast<char>(below(256));
            break;
        case 1: doc.insert(at, token()); break;
        case 2: doc.erase(at, span); break;
        case 3: doc.resize(at); break;
        // Duplicates the span in place, which repeats tags or attributes.
        default: doc.insert(at, doc.substr(at, span)); break;
        }
    }

    // 1 to 30 tokens joined, mostly not well-formed.
    std::string randomDocument() {
        std::string doc;
        for (int n = below(30) + 1; n > 0; --n)
            doc += token();
        return doc;
    }

private:
    std::mt19937 rng;
};

}  // namespace

TEST_F(ConfigFuzz, RandomAndMutatedFilesLoadCompletelyOrNotAtAll) {
    const std::string defaults = describe(PennixCfg());
    Fuzzer fuzz(20240517);
    int loaded = 0;
    int refused = 0;
    // Round % 4 chooses the source: 0 is a saved file unchanged, 1 and 2 are a saved file with 1
    // to 4 mutations, and 3 is random tokens.
    for (int round = 0; round < 3000; ++round) {
        std::string doc;
        std::string saved;
        if (round % 4 == 3) {
            doc = fuzz.randomDocument();
        } else {
            {
                // The scope destroys source before its file is read, so anything written at
                // destruction is in the bytes read.
                PennixCfg source(cfg + ".src");
                fuzz.randomize(source);
                saved = describe(source);
            }
            std::ifstream in(cfg + ".src", std::ios::binary);
            doc.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            for (int n = round % 4 == 0 ? 0 : fuzz.below(4) + 1; n > 0; --n)
                fuzz.mutate(doc);
        }
        write(doc);
        PennixCfg s(cfg);
        EXPECT_FALSE(s.isModified());
        // The test's own parse decides the expectation. A refused document or another root must
        // leave every setting at its default, so there is no partial load.
        XmlTree tree = parseXml(doc);
        if (!tree || tree->name != "PENNIXCFG") {
            ++refused;
            ASSERT_EQ(describe(s), defaults) << "round " << round << ":\n" << doc;
            continue;
        }
        ++loaded;
        // Even mutated files that load must give an indent of at least 1 and at most five recent
        // files.
        EXPECT_GE(s.getTabIndent(), 1);
        EXPECT_LE(s.getMru().count(), 5);
        // Only unmutated files have to round-trip exactly.
        if (round % 4 == 0) {
            ASSERT_EQ(describe(s), saved) << "round " << round << ":\n" << doc;
        }
    }
    // Both outcomes must be well represented for the test to mean anything.
    EXPECT_GT(loaded, 500);
    // Of the 3000 rounds, 750 are random documents, so 500 of each outcome is a reachable floor.
    EXPECT_GT(refused, 500);
}
