// The coloured languages, one description each. The first three are coloured
// by their own passes and described here for their names alone.
#include "syntax/language_descriptions.h"

#include "syntax/languages.h"

namespace {

using Names = const char *const[];

constexpr Names cExtensions = {".c",   ".cpp", ".h",   ".cc",  ".cxx", ".c++",
                               ".hpp", ".hh",  ".hxx", ".inl", ".ipp", ".tcc"};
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

constexpr Names makeFileNames = {"Makefile", "makefile", "GNUmakefile"};
constexpr Names cmakeFileNames = {"CMakeLists.txt"};

constexpr Names shellInterpreters = {"sh", "bash", "zsh", "ksh", "dash"};
constexpr Names pythonInterpreters = {"python"};
constexpr Names makeInterpreters = {"make"};
constexpr Names javaScriptInterpreters = {"node"};

constexpr Names hash = {"#"};
constexpr Names hashOrSemicolon = {"#", ";"};
constexpr Names doubleSlash = {"//"};

constexpr BlockCommentRule slashStar[] = {{"/*", "*/"}};
constexpr BlockCommentRule cmakeBrackets[] = {{"#[[", "]]"}};

// Three quotes before one, so that """ is not an empty literal and a quote.
constexpr QuoteRule shellQuotes[] = {{"\"", true, true}, {"'", false, true}};
constexpr QuoteRule pythonQuotes[] = {
    {"\"\"\"", true, true}, {"'''", true, true}, {"\"", true, false}, {"'", true, false}};
constexpr QuoteRule cmakeQuotes[] = {{"\"", true, true}};
constexpr QuoteRule javaScriptQuotes[] = {{"\"", true, false}, {"'", true, false}, {"`", true, true}};
constexpr QuoteRule javaQuotes[] = {{"\"\"\"", true, true}, {"\"", true, false}, {"'", true, false}};
constexpr QuoteRule goQuotes[] = {{"\"", true, false}, {"'", true, false}, {"`", false, true}};
constexpr QuoteRule rustQuotes[] = {{"\"", true, true}, {"'", true, false}};
constexpr QuoteRule jsonQuotes[] = {{"\"", true, false}};
constexpr QuoteRule yamlQuotes[] = {{"\"", true, true}, {"'", false, true}};
constexpr QuoteRule iniQuotes[] = {
    {"\"\"\"", true, true}, {"'''", false, true}, {"\"", true, false}, {"'", false, false}};

// Before a shell comment: blanks and the characters that end a command.
constexpr const char *shellBreaks = " \t;&|()";
constexpr const char *blanks = " \t";

using enum Colouring;

constexpr LanguageDescription descriptions[] = {
    {langC, "C", cExtensions, {}, {}, classic, &cKeywordTable, {}, {}, false, {}, true, 0, nullptr},
    {langAssembly,
     "Assembly",
     assemblyExtensions,
     {},
     {},
     classic,
     &assemblyKeywordTable,
     {},
     {},
     false,
     {},
     true,
     0,
     nullptr},
    {langResource,
     "Resource",
     resourceExtensions,
     {},
     {},
     classic,
     &resourceKeywordTable,
     {},
     {},
     false,
     {},
     true,
     0,
     nullptr},
    {langShell,
     "Shell",
     shellExtensions,
     {},
     shellInterpreters,
     described,
     &shellKeywordTable,
     hash,
     {},
     false,
     shellQuotes,
     false,
     ruleCommentsAtBreak,
     shellBreaks},
    {langPython,
     "Python",
     pythonExtensions,
     {},
     pythonInterpreters,
     described,
     &pythonKeywordTable,
     hash,
     {},
     false,
     pythonQuotes,
     true,
     ruleDecorators,
     nullptr},
    {langMakefile,
     "Makefile",
     makeExtensions,
     makeFileNames,
     makeInterpreters,
     described,
     &makeKeywordTable,
     hash,
     {},
     false,
     {},
     false,
     ruleReferences,
     nullptr},
    {langCMake,
     "CMake",
     cmakeExtensions,
     cmakeFileNames,
     {},
     described,
     &cmakeKeywordTable,
     hash,
     cmakeBrackets,
     false,
     cmakeQuotes,
     false,
     0,
     nullptr},
    {langJavaScript,
     "JavaScript",
     javaScriptExtensions,
     {},
     javaScriptInterpreters,
     described,
     &javaScriptKeywordTable,
     doubleSlash,
     slashStar,
     false,
     javaScriptQuotes,
     true,
     0,
     nullptr},
    {langJava,
     "Java",
     javaExtensions,
     {},
     {},
     described,
     &javaKeywordTable,
     doubleSlash,
     slashStar,
     false,
     javaQuotes,
     true,
     ruleDecorators,
     nullptr},
    {langGo,
     "Go",
     goExtensions,
     {},
     {},
     described,
     &goKeywordTable,
     doubleSlash,
     slashStar,
     false,
     goQuotes,
     true,
     0,
     nullptr},
    {langRust,
     "Rust",
     rustExtensions,
     {},
     {},
     described,
     &rustKeywordTable,
     doubleSlash,
     slashStar,
     true,
     rustQuotes,
     true,
     ruleRawStrings | ruleCharLiterals,
     nullptr},
    {langJson,
     "JSON",
     jsonExtensions,
     {},
     {},
     described,
     &jsonKeywordTable,
     {},
     {},
     false,
     jsonQuotes,
     true,
     0,
     nullptr},
    {langYaml,
     "YAML",
     yamlExtensions,
     {},
     {},
     described,
     &yamlKeywordTable,
     hash,
     {},
     false,
     yamlQuotes,
     true,
     ruleCommentsAtBreak | ruleQuotesAtBreak,
     blanks},
    {langIni,
     "INI",
     iniExtensions,
     {},
     {},
     described,
     &iniKeywordTable,
     hashOrSemicolon,
     {},
     false,
     iniQuotes,
     true,
     ruleSections | ruleCommentsAtBreak | ruleQuotesAtBreak,
     blanks},
    {langPatch,
     "Patch",
     patchExtensions,
     {},
     {},
     described,
     nullptr,
     {},
     {},
     false,
     {},
     false,
     rulePatchLines,
     nullptr},
};

}  // namespace

std::span<const LanguageDescription> languageDescriptions() { return descriptions; }

const LanguageDescription *describeLanguage(int language) {
    for (const LanguageDescription &description : descriptions)
        if (description.code == language)
            return &description;
    return nullptr;
}
