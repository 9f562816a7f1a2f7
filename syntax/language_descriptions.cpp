// The coloured languages, one description each. The first three are coloured
// by their own passes: their descriptions give their names and comment
// markers, which those passes do not read.
#include "syntax/language_descriptions.h"

#include "syntax/languages.h"

namespace {

using Names = const char *const[];

// Endings are matched without regard to case, so only lower-case spellings are listed here; ".C"
// or ".HPP" still select C.
constexpr Names cExtensions = {".c",   ".cpp", ".h",   ".cc",  ".cxx", ".c++",
                               ".hpp", ".hh",  ".hxx", ".inl", ".ipp", ".tcc"};
// ".inc" is claimed by assembly alone, so an include file of that ending is coloured as assembly.
constexpr Names assemblyExtensions = {".asm", ".asi", ".inc", ".nas"};
constexpr Names resourceExtensions = {".rc"};
constexpr Names shellExtensions = {".sh", ".bash", ".zsh", ".ksh"};
constexpr Names pythonExtensions = {".py", ".pyw", ".pyi"};
constexpr Names makeExtensions = {".mk", ".mak"};
constexpr Names cmakeExtensions = {".cmake"};
constexpr Names javaScriptExtensions = {".js", ".mjs", ".cjs", ".jsx", ".ts", ".tsx"};
constexpr Names javaExtensions = {".java"};
constexpr Names goExtensions = {".go"};
constexpr Names rustExtensions = {".rs"};
constexpr Names jsonExtensions = {".json"};
constexpr Names yamlExtensions = {".yml", ".yaml"};
constexpr Names iniExtensions = {".toml", ".ini", ".cfg", ".conf"};
constexpr Names patchExtensions = {".diff", ".patch"};

// Whole names are compared with case significant, so each accepted spelling must be listed on its
// own.
constexpr Names makeFileNames = {"Makefile", "makefile", "GNUmakefile"};
constexpr Names cmakeFileNames = {"CMakeLists.txt"};

// Names read from a "#!" first line; with "dash" listed, a "#!/bin/dash" script is coloured as
// shell.
constexpr Names shellInterpreters = {"sh", "bash", "zsh", "ksh", "dash"};
constexpr Names pythonInterpreters = {"python"};
constexpr Names makeInterpreters = {"make"};
constexpr Names javaScriptInterpreters = {"node"};

// Line comment markers are spans of strings, so a language may have more than one, as INI does
// with "#" and ";".
constexpr Names hash = {"#"};
constexpr Names hashOrSemicolon = {"#", ";"};
constexpr Names doubleSlash = {"//"};
constexpr Names semicolon = {";"};

// Shared by C, Resource, JavaScript, Java, Go and Rust; only Rust sets nestedComments.
constexpr BlockCommentRule slashStar[] = {{"/*", "*/"}};
// Block comments are tried before line comments, so "#[[" opens a bracket comment instead of being
// read as a "#" line comment.
constexpr BlockCommentRule cmakeBrackets[] = {{"#[[", "]]"}};

// Three quotes before one, so that """ is not an empty literal and a quote.
constexpr QuoteRule shellQuotes[] = {{"\"", true, true}, {"'", false, true}};
// Each rule is {open, escapes, multiLine}; only the triple-quoted forms run on over line ends.
constexpr QuoteRule pythonQuotes[] = {
    {"\"\"\"", true, true}, {"'''", true, true}, {"\"", true, false}, {"'", true, false}};
// CMake strings take backslash escapes and may span lines.
constexpr QuoteRule cmakeQuotes[] = {{"\"", true, true}};
// The backtick literal runs over line ends; the two plain quotes end at the line.
constexpr QuoteRule javaScriptQuotes[] = {{"\"", true, false}, {"'", true, false}, {"`", true, true}};
// The text block """ comes first so it is not read as an empty "" literal followed by a quote.
constexpr QuoteRule javaQuotes[] = {{"\"\"\"", true, true}, {"\"", true, false}, {"'", true, false}};
// The backtick literal takes no escapes but crosses line ends, so a backslash inside it is plain
// text.
constexpr QuoteRule goQuotes[] = {{"\"", true, false}, {"'", true, false}, {"`", false, true}};
// The single quote is ordinary here; ruleCharLiterals in Rust's description narrows when it opens
// a literal at all.
constexpr QuoteRule rustQuotes[] = {{"\"", true, true}, {"'", true, false}};
constexpr QuoteRule jsonQuotes[] = {{"\"", true, false}};
// A YAML single-quoted literal takes no backslash escapes but may continue onto later lines.
constexpr QuoteRule yamlQuotes[] = {{"\"", true, true}, {"'", false, true}};
// Four rules, triple quotes first; the ''' and ' forms take no backslash escapes.
constexpr QuoteRule iniQuotes[] = {
    {"\"\"\"", true, true}, {"'''", false, true}, {"\"", true, false}, {"'", false, false}};

// Before a shell comment: blanks and the characters that end a command.
constexpr const char *shellBreaks = " \t;&|()";
// YAML and INI start a comment only first on a line or after a blank, so "a#b" stays one value.
constexpr const char *blanks = " \t";

// Order matters: names are matched in this order. The first three entries are classic and coloured
// by their own passes; the rest default to Colouring::described. Patch names no keyword table, so
// keywordTableFor gives nullptr for it.
constexpr LanguageDescription descriptions[] = {
    {.code = langC,
     .name = "C",
     .extensions = cExtensions,
     .colouring = Colouring::classic,
     .keywords = &cKeywordTable,
     .lineComments = doubleSlash,
     .blockComments = slashStar},
    {.code = langAssembly,
     .name = "Assembly",
     .extensions = assemblyExtensions,
     .colouring = Colouring::classic,
     .keywords = &assemblyKeywordTable,
     .lineComments = semicolon},
    {.code = langResource,
     .name = "Resource",
     .extensions = resourceExtensions,
     .colouring = Colouring::classic,
     .keywords = &resourceKeywordTable,
     .lineComments = doubleSlash,
     .blockComments = slashStar},
    {.code = langShell,
     .name = "Shell",
     .extensions = shellExtensions,
     .interpreters = shellInterpreters,
     .keywords = &shellKeywordTable,
     .lineComments = hash,
     .quotes = shellQuotes,
     .rules = ruleCommentsAtBreak,
     .commentBreaks = shellBreaks},
    {.code = langPython,
     .name = "Python",
     .extensions = pythonExtensions,
     .interpreters = pythonInterpreters,
     .keywords = &pythonKeywordTable,
     .lineComments = hash,
     .quotes = pythonQuotes,
     .numbers = true,
     .rules = ruleDecorators},
    {.code = langMakefile,
     .name = "Makefile",
     .extensions = makeExtensions,
     .fileNames = makeFileNames,
     .interpreters = makeInterpreters,
     .keywords = &makeKeywordTable,
     .lineComments = hash,
     .rules = ruleReferences},
    {.code = langCMake,
     .name = "CMake",
     .extensions = cmakeExtensions,
     .fileNames = cmakeFileNames,
     .keywords = &cmakeKeywordTable,
     .lineComments = hash,
     .blockComments = cmakeBrackets,
     .quotes = cmakeQuotes},
    {.code = langJavaScript,
     .name = "JavaScript",
     .extensions = javaScriptExtensions,
     .interpreters = javaScriptInterpreters,
     .keywords = &javaScriptKeywordTable,
     .lineComments = doubleSlash,
     .blockComments = slashStar,
     .quotes = javaScriptQuotes,
     .numbers = true},
    {.code = langJava,
     .name = "Java",
     .extensions = javaExtensions,
     .keywords = &javaKeywordTable,
     .lineComments = doubleSlash,
     .blockComments = slashStar,
     .quotes = javaQuotes,
     .numbers = true,
     .rules = ruleDecorators},
    {.code = langGo,
     .name = "Go",
     .extensions = goExtensions,
     .keywords = &goKeywordTable,
     .lineComments = doubleSlash,
     .blockComments = slashStar,
     .quotes = goQuotes,
     .numbers = true},
    {.code = langRust,
     .name = "Rust",
     .extensions = rustExtensions,
     .keywords = &rustKeywordTable,
     .lineComments = doubleSlash,
     .blockComments = slashStar,
     .nestedComments = true,
     .quotes = rustQuotes,
     .numbers = true,
     .rules = ruleRawStrings | ruleCharLiterals},
    {.code = langJson,
     .name = "JSON",
     .extensions = jsonExtensions,
     .keywords = &jsonKeywordTable,
     .quotes = jsonQuotes,
     .numbers = true},
    {.code = langYaml,
     .name = "YAML",
     .extensions = yamlExtensions,
     .keywords = &yamlKeywordTable,
     .lineComments = hash,
     .quotes = yamlQuotes,
     .numbers = true,
     .rules = ruleCommentsAtBreak | ruleQuotesAtBreak,
     .commentBreaks = blanks},
    {.code = langIni,
     .name = "INI",
     .extensions = iniExtensions,
     .keywords = &iniKeywordTable,
     .lineComments = hashOrSemicolon,
     .quotes = iniQuotes,
     .numbers = true,
     .rules = ruleSections | ruleCommentsAtBreak | ruleQuotesAtBreak,
     .commentBreaks = blanks},
    {.code = langPatch, .name = "Patch", .extensions = patchExtensions, .rules = rulePatchLines},
};

}  // namespace

// The whole array as a span, in declaration order, which is also the order in which names are
// matched.
std::span<const LanguageDescription> languageDescriptions() { return descriptions; }

// Linear search over the fifteen entries; the first entry with the code wins.
const LanguageDescription *describeLanguage(int language) {
    for (const LanguageDescription &description : descriptions)
        if (description.code == language)
            return &description;
    // Unknown codes end here, and keywordTableFor then returns nullptr as well.
    return nullptr;
}
