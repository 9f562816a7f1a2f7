/*
 * Builds and frees menu item chains. Each item owns its submenu and each TMenu owns its chain, so
 * deleting a menu frees every item below it; the operator+ overloads link heap-allocated items
 * into those chains. A menu keeps its default item as a position, read by defaultItem and written
 * by setDefault.
 */
#include "tv/menu.h"

TMenuItem::TMenuItem(std::string_view aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx, std::string_view aParam,
                     TMenuItem *aNext)
    : next(aNext), name(aName), command(aCommand), keyCode(aKeyCode), helpCtx(aHelpCtx), param(aParam) {}

TMenuItem::TMenuItem(std::string_view aName, ushort aKeyCode, TMenu *aSubMenu, ushort aHelpCtx, TMenuItem *aNext)
    : next(aNext), name(aName), keyCode(aKeyCode), helpCtx(aHelpCtx), subMenu(aSubMenu) {}

// Only the submenu is freed, not next, so a chain is freed through deleteMenuItems; its items then
// free their submenus in turn.
TMenuItem::~TMenuItem() { delete subMenu; }

// aNext goes after the last item, bringing its own chain with it.
void TMenuItem::append(TMenuItem *aNext) {
    TMenuItem *item = this;
    while (item->next != nullptr)
        item = item->next;
    item->next = aNext;
}

void deleteMenuItems(TMenuItem *first) {
    while (first != nullptr) {
        // next is read before the item is freed.
        TMenuItem *following = first->next;
        delete first;
        first = following;
    }
}

TMenu::~TMenu() { deleteMenuItems(items); }

TMenuItem *TMenu::defaultItem() const {
    TMenuItem *item = items;
    // Walks defaultIndex links; past the end, or when the index is 0, the first item is used:
    // index 5 on a three-item chain gives the first. An empty menu gives nullptr.
    for (int i = 0; i < defaultIndex && item != nullptr; ++i)
        item = item->next;
    return item != nullptr ? item : items;
}

// An item not in the chain leaves the index unchanged.
void TMenu::setDefault(const TMenuItem *item) {
    int index = 0;
    for (const TMenuItem *p = items; p != nullptr; p = p->next, ++index) {
        if (p == item) {
            defaultIndex = index;
            return;
        }
    }
}

void TMenu::replaceItems(TMenuItem *chain) {
    // The old chain is freed first, so the new one must share no items with it.
    deleteMenuItems(items);
    items = chain;
}

TSubMenu::TSubMenu(std::string_view aName, ushort aKeyCode, ushort aHelpCtx)
    : TMenuItem(aName, aKeyCode, new TMenu, aHelpCtx) {}

// Empty name, command 0 and no submenu make isSeparator true.
TMenuItem &newLine() { return *new TMenuItem({}, 0, kbNoKey); }

// Returns s, so s + a + b links both items into s's own menu in order.
TSubMenu &operator+(TSubMenu &s, TMenuItem &i) {
    TMenu *menu = s.subMenu;
    if (menu->items == nullptr) {
        menu->items = &i;
    } else {
        menu->items->append(&i);
    }
    return s;
}

TSubMenu &operator+(TSubMenu &s1, TSubMenu &s2) {
    // Links s2 after s1 as a sibling title, not into s1's menu.
    s1.append(&s2);
    return s1;
}

TMenuItem &operator+(TMenuItem &i1, TMenuItem &i2) {
    i1.append(&i2);
    return i1;
}
