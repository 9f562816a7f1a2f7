// What each coloured language is made of, as data: how its files are
// recognised, and which characters open its comments, literals, numbers and
// keywords. Colouring and language detection read nothing else that is
// particular to a language.
#pragma once

#include <span>

#include "syntax/keywords.h"

// The first three languages keep their own three colouring passes (comments,
// keywords, then numbers and literals); every later one is coloured in one
// pass from its description.
enum class Colouring : unsigned char { classic, described };

struct BlockCommentRule {
    const char *open;
    const char *close;
};

// A literal opened by `open` (one quote, or three) and closed by the same.
struct QuoteRule {
    const char *open;
    bool escapes;    // a backslash takes the next character, a line end too
    bool multiLine;  // runs on over line ends
};

// Rules that are neither comments, literals nor words, each for a few languages.
enum LanguageRule : unsigned {
    ruleDecorators = 1u << 0,       // '@name' first on a line is a directive
    ruleSections = 1u << 1,         // '[name]' first on a line is a directive
    ruleReferences = 1u << 2,       // '$(...)', '${...}' and '$x' are keywords
    ruleRawStrings = 1u << 3,       // r"..." and r#"..."#: no escapes, over line ends
    ruleCharLiterals = 1u << 4,     // '\'' opens a literal only as 'x' or '\x...'; else a label
    rulePatchLines = 1u << 5,       // lines coloured by their first characters alone
    ruleCommentsAtBreak = 1u << 6,  // a line comment marker starts one only first on a line or after `commentBreaks`
    ruleQuotesAtBreak = 1u << 7,    // a quote opens a literal only where no word character is before it
};

// Written with designated initializers: what a language does not name, it
// does not have.
struct LanguageDescription {
    int code = 0;
    const char *name = "";
    std::span<const char *const> extensions{};    // endings, letters compared without case
    std::span<const char *const> fileNames{};     // whole file names, case significant
    std::span<const char *const> interpreters{};  // named on a "#!" first line
    Colouring colouring = Colouring::described;
    const KeywordTable *keywords = nullptr;  // its case rule is the language's
    std::span<const char *const> lineComments{};
    std::span<const BlockCommentRule> blockComments{};  // tried before the line comments
    bool nestedComments = false;
    std::span<const QuoteRule> quotes{};  // tried in order: three quotes before one
    bool numbers = false;
    unsigned rules = 0;                   // LanguageRule bits
    const char *commentBreaks = nullptr;  // for ruleCommentsAtBreak
};

// Every coloured language, in the order in which names are matched.
std::span<const LanguageDescription> languageDescriptions();

// The description of a language code, or nullptr for langNone and unknown codes.
const LanguageDescription *describeLanguage(int language);
