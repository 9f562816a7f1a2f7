// The shell's own dialogs: Open File, the list of open windows and About.
#pragma once

#include "settings/mru.h"
#include "tv/collection.h"

class Pennix;

// The open windows sorted by name, byte by byte. Two windows with one name
// from different directories are both kept, in the order of their paths.
class TWindowCollection : public TSortedCollection {
public:
    TWindowCollection();
    int compare(const void *key1, const void *key2) const override;
    std::string itemText(int index) const override;
    // Inserts a copy of item; answers its index, or -1 when an equal one is there.
    int insertCopy(const MRUItem &item);
};

// Asks for a file and opens it (or brings its window forward).
void openFileDialog(Pennix &app);
// Lists the open windows; the one chosen comes forward.
void windowListDialog(Pennix &app);
void aboutBox(Pennix &app);

extern const char aboutCredit[];
extern const char aboutVersion[];
