// What every document window shares with the others, kept by the
// application for the whole run and handed to each window it opens.
#pragma once

#include <string>

#include "search/find_replace.h"
#include "syntax/colorize.h"

struct SharedByWindows {
    SearchState search;         // the find and replace texts and options
    SearchHighlight highlight;  // the search text every document shows
    std::string clipboard;      // the last copied text, line ends as CR LF
};
