// Clusters of ~hot~ items in columns: check boxes and radio buttons. The data
// record is one 16-bit word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

// A linked list of item texts, as clusters are built from.
struct TSItem {
    TSItem(std::string_view aValue, TSItem *aNext) : value(aValue), next(aNext) {}
    std::string value;
    TSItem *next;
};

class TCluster : public TView {
public:
    // Takes the items and frees the list.
    TCluster(const TRect &bounds, TSItem *aStrings);

    int dataSize() override;
    void getData(void *rec) override;
    void setData(void *rec) override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    void setState(ushort aState, bool enable) override;
    virtual bool mark(int item) = 0;
    virtual void press(int item) = 0;
    virtual void movedTo(int item);

    std::uint16_t value = 0;
    int sel = 0;
    std::vector<std::string> strings;

protected:
    void drawBox(std::string_view icon, char marker);

private:
    int column(int item) const;
    int row(int item) const { return size.y > 0 ? item % size.y : 0; }
    int findSel(TPoint p) const;
    void moveSel(int item);
    void pressSel(int item);
    bool handleKey(const TEvent &event);
};

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    void draw() override;
    bool mark(int item) override;
    void press(int item) override;
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    void draw() override;
    bool mark(int item) override;
    void press(int item) override;
    void movedTo(int item) override;
    void setData(void *rec) override;
};
