// Automatic indentation and formatting of C-like text as it is typed.
#pragma once

class EDITDATA;

// After Enter: indents the new line like the one above ("AUTO_INDENT").
void autoIndent(EDITDATA *view);

// After typing '{', '}' or '#' ("AUTO_FORMAT").
void formatOpenBrace(EDITDATA *view);
void formatCloseBrace(EDITDATA *view);
void formatDirective(EDITDATA *view);
