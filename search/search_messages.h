// The records the search commands hand to a document window and to its
// editor view with the messages of tv/message_numbers.h.
#pragma once

#include <vector>

#include "tv/message_target.h"

// The text EM_REPLACERANGE puts in place of its span. The sender may also
// give up buffers it holds, which the view then keeps for its undo instead
// of copying the texts: `removed` holding the span's text as it stands from
// `removedFrom` on, and `inserted` holding exactly the new text (`text`
// pointing at its start). A buffer kept is left empty.
struct ReplacementText {
    const char *text;
    int length;
    std::vector<unsigned char> *removed = nullptr;
    int removedFrom = 0;
    std::vector<unsigned char> *inserted = nullptr;
};

// What the colouring highlights: occurrences of text as plain text, with
// letter case compared when matchCase is nonzero and only whole words when
// wholeWord is nonzero.
struct HighlightRequest {
    const char *text;
    int wholeWord;
    int matchCase;
};
