#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/layer.h"
#include "platform/node.h"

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
class Menu : public Layer {
public:
    static constexpr int kPriority = -128;
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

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

    bool enabled_ = true;
    MenuItem* tracked_ = nullptr;  // retained while a finger holds it
    bool tracking_ = false;
};

}  // namespace engine
