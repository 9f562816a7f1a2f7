// The menu bar and the drop-down boxes it opens.
#pragma once

#include "tv/menu.h"
#include "tv/view.h"

class TMenuView : public TView {
public:
    TMenuView(const TRect &bounds, TMenu *aMenu = nullptr, TMenuView *aParent = nullptr);
    ~TMenuView() override;

    ushort execute() override;
    TMenuItem *findItem(char ch);
    // The next item after `after` (wrapping) whose hot letter is ch; count is
    // set to how many items of the menu have that letter.
    TMenuItem *nextWithLetter(char ch, const TMenuItem *after, int &count);
    virtual TRect getItemRect(TMenuItem *item);
    ushort getHelpCtx() override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    TMenuItem *hotKey(ushort keyCode);
    virtual TMenuView *newSubView(const TRect &bounds, TMenu *aMenu, TMenuView *aParentMenu);

    TMenuView *parentMenu;
    TMenu *menu;
    TMenuItem *current = nullptr;
    bool ownsMenu = false;  // the bar owns its menu tree; boxes only borrow theirs

private:
    void trackKey(bool findNext);
    bool trackMouse(TEvent &event);
    bool mouseInOwner(TEvent &event);
    bool mouseInMenus(TEvent &event);
    TMenuView *topMenu();
    void doSelect(TEvent &event);
};

class TMenuBar : public TMenuView {
public:
    // The bar takes ownership of the menu.
    TMenuBar(const TRect &bounds, TMenu *aMenu);
    TMenuBar(const TRect &bounds, TSubMenu &aMenu);
    void draw() override;
    TRect getItemRect(TMenuItem *item) override;
};

class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect &bounds, TMenu *aMenu, TMenuView *aParentMenu);
    void draw() override;
    TRect getItemRect(TMenuItem *item) override;
};
