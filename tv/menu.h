// Menu data: items linked into chains, menus owning their chains. The menu
// views (bar and boxes) read these structures each time they open, so a chain
// may be rebuilt between openings.
#pragma once

#include <string>
#include <string_view>

#include "tv/events.h"

class TMenu;

class TMenuItem {
public:
    // A command item.
    TMenuItem(std::string_view name, ushort command, ushort keyCode, ushort helpCtx = hcNoContext,
              std::string_view param = {}, TMenuItem *next = nullptr);
    // A submenu item; the item takes ownership of subMenu.
    TMenuItem(std::string_view name, ushort keyCode, TMenu *subMenu, ushort helpCtx = hcNoContext,
              TMenuItem *next = nullptr);
    TMenuItem(const TMenuItem &) = delete;
    TMenuItem &operator=(const TMenuItem &) = delete;
    // Frees the owned submenu; the rest of the chain is the owner's business.
    virtual ~TMenuItem();

    // Appends a chain at the end of this one.
    void append(TMenuItem *aNext);

    bool isSeparator() const { return name.empty() && subMenu == nullptr; }

    TMenuItem *next = nullptr;
    std::string name;    // with ~hot~ markers; empty for a separator line
    ushort command = 0;  // 0 for a submenu or separator
    bool disabled = false;
    ushort keyCode = kbNoKey;
    ushort helpCtx = hcNoContext;
    std::string param;  // key text shown at the right (unused by this program)
    TMenu *subMenu = nullptr;
};

class TMenu {
public:
    TMenu() = default;
    explicit TMenu(TMenuItem &itemList) : items(&itemList) {}
    TMenu(const TMenu &) = delete;
    TMenu &operator=(const TMenu &) = delete;
    // Frees the whole item chain.
    ~TMenu();

    // The item the menu opens on. The menu remembers it by position, not by
    // pointer, so its chain can be rebuilt at any time without leaving the
    // menu holding a freed item; past the end it falls back to the first.
    TMenuItem *defaultItem() const;
    void setDefault(const TMenuItem *item);
    // Frees the chain and takes the new one; the remembered position stays.
    void replaceItems(TMenuItem *chain);

    TMenuItem *items = nullptr;
    int defaultIndex = 0;
};

// A menu title with its own item chain, built with operator+.
class TSubMenu : public TMenuItem {
public:
    TSubMenu(std::string_view name, ushort keyCode, ushort helpCtx = hcNoContext);
};

// A separator line (heap allocated, owned by the chain it is linked into).
TMenuItem &newLine();

// Frees a chain of items starting at first (used when a menu is rebuilt).
void deleteMenuItems(TMenuItem *first);

TSubMenu &operator+(TSubMenu &s, TMenuItem &i);
TSubMenu &operator+(TSubMenu &s1, TSubMenu &s2);
TMenuItem &operator+(TMenuItem &i1, TMenuItem &i2);
