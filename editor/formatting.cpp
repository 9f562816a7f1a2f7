// The lines are left as typed: indentation and formatting do what they do
// with their settings off.
#include "editor/formatting.h"

void autoIndent(EDITDATA *) {}

void formatOpenBrace(EDITDATA *) {}

void formatCloseBrace(EDITDATA *) {}

void formatDirective(EDITDATA *) {}
