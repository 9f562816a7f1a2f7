/*
 * TCollection keeps untyped item pointers in a vector and frees them through an optional freer, so
 * whoever builds it decides who owns the items. Indexes outside the collection are tolerated:
 * reads give null, removals do nothing and inserts are clamped. TSortedCollection keeps items
 * ordered by compare applied to keyOf, and TStringCollection owns heap strings that it deletes
 * itself.
 */
#include "tv/collection.h"

#include <algorithm>
#include <memory>

TCollection::TCollection(int aLimit, int aDelta, ItemFreer aFreer) : delta(aDelta), freer(aFreer) {
    // A negative limit reserves nothing.
    items.reserve(static_cast<size_t>(std::max(aLimit, 0)));
}

TCollection::~TCollection() { freeAll(); }

void *TCollection::at(int index) const {
    return index >= 0 && index < getCount() ? items[static_cast<size_t>(index)] : nullptr;
}

int TCollection::indexOf(const void *item) const {
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

int TCollection::insert(void *item) {
    atInsert(getCount(), item);
    return getCount() - 1;
}

void TCollection::atInsert(int index, void *item) {
    // An index past the end appends: index 10 with 3 items inserts at 3.
    index = std::clamp(index, 0, getCount());
    items.insert(items.begin() + index, item);
}

void TCollection::atRemove(int index) {
    if (index >= 0 && index < getCount())
        items.erase(items.begin() + index);
}

void TCollection::atFree(int index) {
    // The item is fetched before removal; an index outside the collection gives null, which
    // freeItem skips.
    void *item = at(index);
    atRemove(index);
    freeItem(item);
}

void TCollection::freeAll() {
    // Swapping first leaves the collection already empty while the freer runs.
    std::vector<void *> old;
    old.swap(items);
    for (void *item : old)
        freeItem(item);
}

void TCollection::freeItem(void *item) const {
    if (freer != nullptr && item != nullptr)
        freer(item);
}

std::string TCollection::itemText(int) const { return {}; }

bool TSortedCollection::search(const void *key, int &index) const {
    // This is a lower-bound search: index ends at the first item whose key is not less than key.
    // For keys a, b, b, c, searching for b gives index 1. Without duplicates, an equal hit sets lo
    // to mid and ends the loop there.
    int lo = 0, hi = getCount() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = compare(keyOf(at(mid)), key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (!duplicates)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TSortedCollection::insert(void *item) {
    int index;
    if (search(keyOf(item), index) && !duplicates)
        return -1;
    // Equal keys keep their insertion order.
    while (duplicates && index < getCount() && compare(keyOf(at(index)), keyOf(item)) == 0)
        ++index;
    // With duplicates, inserting b into a, b, b, c moves index from 1 past both b's to 3.
    atInsert(index, item);
    return index;
}

namespace {
void freeString(void *item) { delete static_cast<std::string *>(item); }
}  // namespace

TStringCollection::TStringCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta, &freeString) {}

int TStringCollection::compare(const void *key1, const void *key2) const {
    return static_cast<const std::string *>(key1)->compare(*static_cast<const std::string *>(key2));
}

std::string TStringCollection::itemText(int index) const {
    const void *item = at(index);
    return item != nullptr ? *static_cast<const std::string *>(item) : std::string();
}

int TStringCollection::insertText(std::string_view text) {
    // The unique_ptr deletes the copy when insert refuses it; ownership passes to the collection
    // only when the insert succeeds.
    auto copy = std::make_unique<std::string>(text);
    int index = insert(copy.get());
    if (index >= 0)
        copy.release();
    return index;
}
