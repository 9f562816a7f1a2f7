/*
 * Tests for the XML reader. A table of documents gives the expected result of each, parsed or
 * refused. Further tests check the shape of the tree, entity decoding, text trimming, the file
 * position, very deep nesting and the escape function. Most documents go through a temporary file
 * and readXmlFile; the others go straight to parseXml.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <memory>
#include <string>

#include "settings/xml_reader.h"

namespace {

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// what labels the case in failure output and in the generated test name; parses is the expected
// outcome.
struct Case {
    const char *what;
    std::string document;
    bool parses;
};

// Reads a document through a real file, as the configuration loader does.
XmlTree readDocument(const std::string &document) {
    // The temporary file is closed by the unique_ptr when the function returns. It is written and
    // then rewound before the reader sees it.
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::tmpfile(), &std::fclose);
    std::fwrite(document.data(), 1, document.size(), file.get());
    std::rewind(file.get());
    return readXmlFile(file.get());
}

// The 127-character name is the longest the cases accept; the 128-character one is refused.
// value2047 is the longest value or text accepted.
const std::string name127 = "N" + repeat('a', 126);
const std::string name128 = "N" + repeat('a', 127);
const std::string value2047 = repeat('v', 2047);

// Lets gtest print a parameter by its label instead of dumping the struct's bytes.
void PrintTo(const Case &c, std::ostream *out) { *out << c.what; }

// Builds a test name from the label by keeping only letters and digits and capitalising each run.
// For example, "name of 127" becomes "NameOf127".
std::string caseName(const ::testing::TestParamInfo<Case> &info) {
    std::string name;
    bool upper = true;
    for (const char *p = info.param.what; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

class XmlCases : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(XmlCases, ParsesOrRefuses) {
    const Case &c = GetParam();
    XmlTree root = readDocument(c.document);
    // Only success is checked here, as a non-null tree; the tree's contents are tested below.
    EXPECT_EQ(root != nullptr, c.parses) << c.what << ": " << c.document.substr(0, 80);
}

// The reader stops after the root element, so junk or an unclosed instruction after it still
// parses. Only the five named entities decode; numeric references are refused. The length limit
// applies to the decoded, joined text: a 2046-character value plus "&amp;" decodes to 2047 and
// passes, while text split by a child element still counts as one piece of 2048 characters.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlCases,
    ::testing::Values(
        Case{"declaration and comments", "<?xml version=\"1.0\"?>\n<!-- c --><R><!-- <x> --></R>", true},
        Case{"white space everywhere", " \r\n\t< R \n a = \"1\" \t b=\"2\" >\n< C / >\n</R \n>", true},
        Case{"slash after a space", "<R><C a=\"1\" /></R>", true}, Case{"root closed at once", "<R/>", true},
        Case{"single quotes refused", "<R a='1'/>", false},
        Case{"raw quote and apostrophe in text", "<R>\"it's\" > 1</R>", true},
        Case{"raw apostrophe and brackets in a value", "<R a=\"it's > <\"/>", true},
        Case{"unknown entity", "<R>&nbsp;</R>", false}, Case{"numeric reference", "<R>&#65;</R>", false},
        Case{"lone ampersand in a value", "<R a=\"a & b\"/>", false},
        Case{"mismatched closing tag", "<R><C></D></R>", false}, Case{"closing tag in another case", "<R></r>", false},
        Case{"space before the closing name", "<R></ R>", false}, Case{"text before the root", "x<R/>", false},
        Case{"junk after the root", "<R/>junk <<<", true}, Case{"unterminated root", "<R><C/>", false},
        Case{"unterminated attribute value", "<R a=\"1/>", false}, Case{"attribute without =", "<R a \"1\"/>", false},
        Case{"unterminated comment", "<R><!-- never closed </R>", false},
        Case{"unterminated processing instruction", "<R/><? never closed", true},
        Case{"unterminated declaration before the root", "<?xml <R/>", false}, Case{"empty file", "", false},
        Case{"white space only", " \n\t", false}, Case{"text ends at a NUL byte", std::string("<R>a\0</R>", 9), false},
        Case{"name of 127", "<" + name127 + "/>", true}, Case{"name of 128", "<" + name128 + "/>", false},
        Case{"attribute name of 128", "<R " + name128 + "=\"1\"/>", false},
        Case{"closing name of 128", "<R></" + name128 + ">", false},
        Case{"value of 2047", "<R a=\"" + value2047 + "\"/>", true},
        Case{"value of 2048", "<R a=\"" + value2047 + "v\"/>", false},
        Case{"value of 2047 with an entity", "<R a=\"" + value2047.substr(1) + "&amp;\"/>", true},
        Case{"text of 2047", "<R>" + value2047 + "</R>", true},
        Case{"text of 2048", "<R>" + value2047 + "v</R>", false},
        Case{"text of 2048 in pieces", "<R>" + value2047 + "<C/>v</R>", false}),
    caseName);

TEST(XmlReader, BuildsTheTreeWithDecodedEntitiesAndTrimmedText) {
    // Attributes come out in document order through next, as do the children. The root's pieces of
    // text are "\n  one\n", "  two &lt;3&gt;  \n" and "\n". Joined, they lose outer white space
    // only, which gives "one\n  two <3>".
    XmlTree root = readDocument("<?xml?><!-- skipped -->\n<ROOT a=\"&amp;&quot;&apos;&lt;&gt;\" b=\"\">\n"
                                "  one\n<CHILD x=\"1\"/>  two &lt;3&gt;  \n"
                                "<CHILD>  inner  </CHILD>\n</ROOT>\n");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "ROOT");
    ASSERT_NE(root->attributes, nullptr);
    EXPECT_EQ(root->attributes->name, "a");
    EXPECT_EQ(root->attributes->value, "&\"'<>");
    ASSERT_NE(root->attributes->next, nullptr);
    EXPECT_EQ(root->attributes->next->name, "b");
    EXPECT_EQ(root->attributes->next->value, "");
    // The text is every piece of character data, joined and trimmed.
    EXPECT_EQ(root->text, "one\n  two <3>");
    const XmlElement *first = root->children;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "CHILD");
    EXPECT_EQ(first->text, "");
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->text, "inner");
    EXPECT_EQ(first->next->next, nullptr);
}

TEST(XmlReader, LeavesTheFilePositionAlone) {
    // The document is read in full even though the position is at byte 2, and the position is put
    // back afterwards.
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::tmpfile(), &std::fclose);
    std::fputs("<R/>", file.get());
    std::fseek(file.get(), 2, SEEK_SET);
    EXPECT_NE(readXmlFile(file.get()), nullptr);
    EXPECT_EQ(std::ftell(file.get()), 2);
}

// 100000 levels of nesting must parse. Dropping the final '>' leaves the outermost closing tag
// unterminated, so the second parse is refused.
TEST(XmlReader, DeepNestingNeitherCrashesNorFails) {
    const int depth = 100000;
    std::string document;
    for (int i = 0; i < depth; ++i)
        document += "<a>";
    for (int i = 0; i < depth; ++i)
        document += "</a>";
    EXPECT_NE(parseXml(document), nullptr);
    document.pop_back();
    EXPECT_EQ(parseXml(document), nullptr);
}

TEST(XmlEscape, WritesEntitiesAndTheReaderGivesTheTextBack) {
    const std::string text = "a&b<c>d\"e'f";
    EXPECT_EQ(xmlEscape(text, false), "a&amp;b&lt;c&gt;d\"e'f");
    // With true, quotes and apostrophes are escaped as well, for use inside attribute values. Text
    // may keep them raw, because the reader accepts them there.
    EXPECT_EQ(xmlEscape(text, true), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
    XmlTree root = parseXml("<R t=\"" + xmlEscape(text, true) + "\">" + xmlEscape(text, false) + "</R>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->attributes->value, text);
    EXPECT_EQ(root->text, text);
}
