// Collections of items that list boxes show: a growing array of item
// pointers, and a sorted one that refuses duplicates unless told otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TCollection {
public:
    // Frees one item; null when the collection does not own its items.
    using ItemFreer = void (*)(void *item);

    TCollection(int aLimit, int aDelta, ItemFreer aFreer = nullptr);
    TCollection(const TCollection &) = delete;
    TCollection &operator=(const TCollection &) = delete;
    virtual ~TCollection();

    int getCount() const { return static_cast<int>(items.size()); }
    // The item at index, or null outside the collection.
    void *at(int index) const;
    int indexOf(const void *item) const;
    // Adds at the end; answers the index.
    virtual int insert(void *item);
    void atInsert(int index, void *item);
    // Takes the item out without freeing it.
    void atRemove(int index);
    void atFree(int index);
    void freeAll();
    // The text a list box shows for the item at index.
    virtual std::string itemText(int index) const;

    int delta;

protected:
    void freeItem(void *item) const;

private:
    std::vector<void *> items;
    ItemFreer freer;
};

class TSortedCollection : public TCollection {
public:
    using TCollection::TCollection;

    // Negative, zero or positive as key1 sorts before, with or after key2.
    virtual int compare(const void *key1, const void *key2) const = 0;
    virtual const void *keyOf(const void *item) const { return item; }
    // Finds where key is or would go; true when an equal key is there.
    bool search(const void *key, int &index) const;
    // Inserts in order and answers the index; -1 when the item's key is
    // already present and duplicates are refused (the caller keeps the item).
    int insert(void *item) override;

    bool duplicates = false;
};

// Sorted strings, byte by byte; owns them.
class TStringCollection : public TSortedCollection {
public:
    TStringCollection(int aLimit, int aDelta);
    int compare(const void *key1, const void *key2) const override;
    std::string itemText(int index) const override;
    // Inserts a copy of text; answers its index or -1 for a duplicate.
    int insertText(std::string_view text);
};
