#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/scene/layer.h"
#include "platform/scene/node.h"

namespace engine {

// Something a menu can tap: enabled or not, selected while a finger holds
// it, activated on release. Its opacity and colour cascade to its pictures.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;
    static MenuItem* create(Callback cb = nullptr);

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    // Runs the callback with this item, when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Bounding box of the content in the parent's space, scale included.
    Rect rect() const;
    // Whether a point in design units lands on the content.
    bool hitTest(Vec2 world);
    // Keeps the content size in step with what the item shows.
    virtual void refreshContentSize() {}
    void visit(const Affine& parentToWorld) override;

protected:
    MenuItem();

    Callback callback_;
    bool enabled_ = true, selected_ = false;
};

// Shows one of up to three nodes: the selected one while held, the disabled
// one while disabled, the normal one otherwise (and in place of a missing
// one). The item takes the normal node's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback cb = nullptr);

    // Each replaces (and removes) the node shown before; null clears it.
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selectedImg_; }
    Node* disabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    void refreshContentSize() override;

protected:
    MenuItemSprite() = default;
    void replace(Node*& slot, Node* n);
    void updateImages();

    Node* normal_ = nullptr;
    Node* selectedImg_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item from image files or from sprite frames of the cache; an
// empty name means no such image.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected = "",
                                 const std::string& disabled = "", Callback cb = nullptr);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal, const std::string& selected = "",
                                                     const std::string& disabled = "", Callback cb = nullptr);

protected:
    MenuItemImage() = default;
};

// Wraps any label node. Disabled it shows the disabled colour (grey unless
// set); held it grows a little and shrinks back on release.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback cb = nullptr);

    void setLabel(Node* label);
    Node* label() const { return label_; }
    void setDisabledColor(Color3B c);
    Color3B disabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    void refreshContentSize() override;

    static constexpr float kZoom = 1.2f;
    static constexpr float kZoomTime = 0.1f;

protected:
    MenuItemLabel() = default;
    void zoomTo(float sx, float sy, bool back);

    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B colorBackup_;
    float restScaleX_ = 1, restScaleY_ = 1;
    bool zoomed_ = false;
    unsigned zoomGeneration_ = 0;
    friend class LabelZoom;
};

// A layer of menu items taking single touches at priority -128 before the
// game's multi-touch layer. A touch is claimed (and swallowed) only when it
// lands on an enabled, visible item; the item is selected while the finger
// stays on it and activated when the finger lifts there. The menu sits at
// the window centre with its origin there; items are placed relative to it.
//
// Keys (menu_focus.cpp, driven by MenuNavigator): one item has the focus,
// moved between navigable items (children shown and enabled, with a size)
// by direction. A key press selects an item as a finger does and its
// release activates it, through the same path as a tap; a finger and a key
// never hold items of one menu at the same time. Focus, back and default
// items are held (retained) and count only while they are navigable
// children of this menu.
class Menu : public Layer {
public:
    static constexpr int kPriority = -128;
    enum class Direction { Left, Right, Up, Down };
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    // The item Back presses (a screen's back button, a dialog's cancel).
    void setBackItem(MenuItem* item);
    MenuItem* backItem() const;
    // Where the focus starts; without one, the first item in reading order
    // (top row first, left to right).
    void setDefaultItem(MenuItem* item);
    // A pop-up within the menu (held items): while the group is not empty,
    // only its items are navigable, so keys stay among them (touches still
    // reach every item). Empty: the whole menu again.
    void setKeyGroup(const std::vector<MenuItem*>& items);
    // A menu over a running game (a fight's overlay): arrows and presses go
    // on to the game; only Back (and Start) reach it, pressing its back item.
    void setPassesKeys(bool on) { passesKeys_ = on; }
    bool passesKeys() const { return passesKeys_; }

    bool isNavigable(const MenuItem* item) const;
    std::vector<MenuItem*> navigableItems() const;
    // Whether keys can act here now: running, enabled, shown, and with a
    // navigable item (for a menu that passes keys, its back item).
    bool takesKeys() const;
    // The focused item; when it is gone, the navigable item nearest to where
    // it was, else the default item, else the first in reading order. Null
    // when nothing is navigable.
    MenuItem* focusedItem();
    void setFocus(MenuItem* item);
    // Moves the focus to itemToward(the focused item, d); false when there
    // is none.
    bool moveFocus(Direction d);
    // The nearest navigable item whose centre lies the way d from `from`
    // (distance along the direction plus twice the distance across it), or
    // null: where an arrow would take the focus, for whoever plans a way.
    MenuItem* itemToward(const MenuItem* from, Direction d) const;
    // A key's press of `item` (selected as under a finger); false when a
    // finger or another key holds an item here or the item is not navigable.
    bool keyPress(MenuItem* item);
    // The key's release: the item acts (as on a finger's lift) when `act`
    // and it is still a navigable item of this enabled menu.
    void keyRelease(bool act);
    // The item's box on the screen (design units, origin bottom left).
    static Rect worldRect(const MenuItem* item);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Stacks every item top to bottom (column), or left to right (row),
    // centred on the menu's origin, padding apart.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);
    // The item under a point in design units, top z first; null if none.
    MenuItem* itemForLocation(Vec2 world);

    bool ccTouchBegan(Touch* t) override;
    void ccTouchMoved(Touch* t) override;
    void ccTouchEnded(Touch* t) override;
    void ccTouchCancelled(Touch* t) override;
    void onExit() override;

protected:
    Menu();
    ~Menu() override;
    void track(MenuItem* item);
    // Ends a press by finger or key: the held item acts when `act` and it is
    // still shown in this enabled menu.
    void finishPress(bool act);
    static void hold(MenuItem*& slot, MenuItem* item);

    bool enabled_ = true;
    MenuItem* tracked_ = nullptr;  // retained while a finger or key holds it
    bool tracking_ = false;
    bool keyTracking_ = false;  // the holder is a key
    bool passesKeys_ = false;
    MenuItem* focus_ = nullptr;
    MenuItem* back_ = nullptr;
    MenuItem* default_ = nullptr;
    std::vector<MenuItem*> keyGroup_;
    Vec2 focusAt_;  // the focused item's centre when it was last seen
    bool hadFocus_ = false;
};

}  // namespace engine
