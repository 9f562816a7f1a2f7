// The pane left of the editor view that shows line numbers.
#pragma once

#include "tv/view.h"

class EDITDATA;

class LINEWND : public TView {
public:
    LINEWND(const TRect &bounds, EDITDATA *editor);
    void draw() override;

    EDITDATA *editor;
    int firstLine = 1;  // number shown on the top row
    int digits = 7;  // digit columns; the pane is one column wider for the separator
};
