// The colouring as first written, kept as the yardstick for the faster one.
#pragma once

#include "syntax/colorize.h"

int referenceColorizeRange(TextCell *text, int start, int end, int language, int background,
                           const SearchHighlight *highlight = nullptr);
void referenceColorizeBlock(TextCell *text, int start, int end, int language, int background,
                            const SearchHighlight *highlight = nullptr);
