// The records the search commands hand to a document window and to its
// editor view with the messages of tv/message_numbers.h.
#pragma once

#include "tv/message_target.h"

// The text EM_REPLACERANGE puts in place of its span.
struct ReplacementText {
    const char *text;
    int length;
};

// What the colouring highlights: occurrences of text as plain text, with
// letter case compared when matchCase is nonzero and only whole words when
// wholeWord is nonzero.
struct HighlightRequest {
    const char *text;
    int wholeWord;
    int matchCase;
};
