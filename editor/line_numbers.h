// The pane left of the editor view that shows line numbers.
#pragma once

#include "tv/view.h"

class EDITDATA;

class LINEWND : public TView {
public:
    explicit LINEWND(const TRect &bounds, EDITDATA *editor = nullptr);
    void draw() override;

    EDITDATA *editor;   // the view whose lines are numbered
    int firstLine = 1;  // the number shown on the top row
    int digits;         // digit columns; the pane is one column wider for the separator
};
