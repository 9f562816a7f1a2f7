// Colouring of a language from its description alone, in one pass over the
// cells: comments, literals, numbers, keywords, the language's own rules and
// the search-text highlight.
#pragma once

#include "syntax/language_descriptions.h"
#include "syntax/text_cell.h"

struct SearchHighlight;

// Colours [start, end), whose cells are plain, from outside every comment and
// literal at start. What runs over line ends paints them in its colour (the
// comment or the literal colour), so a line end in neither starts afresh: a
// comment or literal still open at end paints the line end at end too, which
// tells colorizeRange to go on. Line comments and rules end before their
// line end. text ends with a terminator cell.
// highlight: the search-text highlight, or null for none.
void colourDescribed(TextCell *text, int start, int end, const LanguageDescription &language, int background,
                     const SearchHighlight *highlight = nullptr);

// The start of the last line in (from, target] that colouring can start
// afresh at, as colouring from from (itself such a start, or 0) leaves it:
// the tokens are followed without painting. Answers from when there is none.
// The highlight is followed as colouring follows it.
int describedRestartBefore(const TextCell *text, int from, int target, const LanguageDescription &language,
                           const SearchHighlight *highlight = nullptr);
