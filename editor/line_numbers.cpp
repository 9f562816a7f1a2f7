#include "editor/line_numbers.h"

#include "editor/edit_document.h"

LINEWND::LINEWND(const TRect &bounds, EDITDATA *anEditor) : TView(bounds), editor(anEditor) {}

void LINEWND::draw() {
    uchar colour = 0x70;
    if (editor != nullptr && editor->document != nullptr)
        colour = static_cast<uchar>(editor->document->background * 16 + editor->document->foreground);
    TDrawBuffer b;
    b.moveChar(0, ' ', colour, size.x);
    writeLine(0, 0, size.x, size.y, b);
}
