// Scrolling lists in one or more columns, and the list box that shows a
// collection. The list box's data record is TListBoxRec.
#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

class TScrollBar;
class TCollection;

class TListViewer : public TView {
public:
    TListViewer(const TRect &bounds, int aNumCols, TScrollBar *aHScrollBar, TScrollBar *aVScrollBar);

    void changeBounds(const TRect &bounds) override;
    void draw() override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    void setState(ushort aState, bool enable) override;
    void shutDown() override;
    virtual void focusItem(int item);
    // Focuses item, kept within the range.
    void focusItemNum(int item);
    virtual std::string getText(int item, int maxLen);
    virtual bool isSelected(int item) { return item == focused; }
    // Announces the item as chosen (Space or a double click).
    virtual void selectItem(int item);
    void setRange(int aRange);

    TScrollBar *hScrollBar;
    TScrollBar *vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;

private:
    int itemAt(TPoint local) const;
    bool handleKey(ushort keyCode);
    void showScrollBars();
};

struct TListBoxRec {
    TCollection *items;
    std::int32_t selection;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect &bounds, int aNumCols, TScrollBar *aScrollBar);

    int dataSize() override;
    void getData(void *rec) override;
    void setData(void *rec) override;
    std::string getText(int item, int maxLen) override;
    // Shows aList; the list box never frees a list, its giver does.
    virtual void newList(TCollection *aList);
    TCollection *list() const { return items; }

protected:
    TCollection *items = nullptr;
};
