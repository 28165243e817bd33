/*
 * Builds menus whose items react to a single finger or key hold. A touch that begins on an item is
 * claimed by the menu, which keeps a retained pointer to the item under the finger, swaps it as
 * the finger moves, and hands it to finishPress when the finger lifts. Touches and keys share that
 * state, so one hold at a time is in progress, and both end through finishPress, which unselects
 * the item before activating it. Items turn these calls into looks: sprite items switch between
 * child images, label items run a short zoom and swap colours. Activation ends in the stored
 * callback, which may destroy the item or the menu.
 */
#include "platform/menus/menu.h"
#include "platform/menus/menu_navigator.h"
#include <algorithm>
#include <cmath>
#include "platform/scene/action.h"
#include "platform/scene/director.h"
#include "platform/base/log.h"
#include "platform/scene/sprite.h"

namespace engine {

// ---- MenuItem ----

MenuItem* MenuItem::create(Callback cb) {
    auto* m = new MenuItem();
    m->callback_ = std::move(cb);
    m->autorelease();
    return m;
}

MenuItem::MenuItem() {
    // The centre anchor makes an item's position its middle, which the two align methods count on
    // when they place items by half their height or width.
    setAnchorPoint(0.5f, 0.5f);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::visit(const Affine& parentToWorld) {
    // The size must be current before the node draws, since a label's text may have changed since
    // the last frame.
    refreshContentSize();
    Node::visit(parentToWorld);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (or its whole menu) or replace
    // itself: keep both alive until it returns.
    retain();
    // Calling a copy lets the callback replace callback_ through setCallback without destroying
    // the function that is still running.
    Callback cb = callback_;
    cb(this);
    release();
}

Rect MenuItem::rect() const {
    Affine t = nodeToParent();
    Vec2 a = t.apply({0, 0}), b = t.apply({size_.width, size_.height});
    // A negative scale swaps the two corners, so the smaller coordinate becomes the origin and the
    // absolute difference keeps the size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool MenuItem::hitTest(Vec2 world) {
    refreshContentSize();
    // An item with nothing to show (a missing image) is no target.
    if (size_.width <= 0 || size_.height <= 0) return false;
    // The point is brought into the item's own space, so the unscaled content box can be tested
    // and a label zoomed while held has a target that grows with it.
    Vec2 p = convertToNodeSpace(world);
    return Rect(0, 0, size_.width, size_.height).containsPoint(p);
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
    auto* m = new MenuItemSprite();
    m->callback_ = std::move(cb);
    m->setNormalImage(normal);
    m->setSelectedImage(selected);
    m->setDisabledImage(disabled);
    m->autorelease();
    return m;
}

void MenuItemSprite::replace(Node*& slot, Node* n) {
    // Setting the same node again has to stop here: its parent is already this item, so the next
    // check would report it as an error.
    if (n == slot) return;
    // A refused node leaves the slot and its present image as they were. This also means one node
    // cannot fill two slots, because the first gives it a parent.
    if (n && n->parent()) {
        logError("menu item: image node already has a parent; not shown");
        return;
    }
    if (slot) removeChild(slot, true);
    slot = n;
    if (n) {
        // Untagged on purpose: callers tag their own children of an item.
        addChild(n, 0);
        // With its corner at the item's origin, the normal image covers exactly the box that
        // hitTest checks.
        n->setAnchorPoint(0, 0);
        n->setPosition(0, 0);
    }
    refreshContentSize();
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* n) { replace(normal_, n); }
void MenuItemSprite::setSelectedImage(Node* n) { replace(selectedImg_, n); }
void MenuItemSprite::setDisabledImage(Node* n) { replace(disabled_, n); }

void MenuItemSprite::refreshContentSize() {
    // Only the normal image sets the size, so showing a larger selected image does not shift the
    // touch area or the layout.
    if (normal_) setContentSize(normal_->contentSize());
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    // Being disabled outranks being selected: an item disabled while held shows its disabled
    // image, or the normal one if it has none, even though selected_ is still true.
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selectedImg_) shown = selectedImg_;
    for (Node* n : {normal_, selectedImg_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImages reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb) {
    auto* m = new MenuItemImage();
    m->callback_ = std::move(cb);
    if (!normal.empty()) m->setNormalImage(Sprite::create(normal));
    if (!selected.empty()) m->setSelectedImage(Sprite::create(selected));
    if (!disabled.empty()) m->setDisabledImage(Sprite::create(disabled));
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                         const std::string& disabled, Callback cb) {
    auto* m = new MenuItemImage();
    m->callback_ = std::move(cb);
    if (!normal.empty()) m->setNormalImage(Sprite::createWithSpriteFrameName(normal));
    if (!selected.empty()) m->setSelectedImage(Sprite::createWithSpriteFrameName(selected));
    if (!disabled.empty()) m->setDisabledImage(Sprite::createWithSpriteFrameName(disabled));
    m->autorelease();
    return m;
}

// ---- MenuItemLabel ----

// Scales a label item towards a target; a newer zoom of the same item
// makes it stop without touching the scale, so no other action of the
// item is disturbed.
class LabelZoom : public ActionInterval {
public:
    static LabelZoom* create(MenuItemLabel* item, float sx, float sy, bool back) {
        auto* a = new LabelZoom();
        a->initWithDuration(MenuItemLabel::kZoomTime);
        a->toX_ = sx;
        a->toY_ = sy;
        a->back_ = back;
        // The number is copied at creation, so zoomTo must raise the item's counter before it
        // creates the action; raised afterwards, the new zoom would be stale from the start.
        a->generation_ = item->zoomGeneration_;
        a->autorelease();
        return a;
    }
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // Starting from the present scale keeps an interrupted zoom smooth: a label let go at 1.1
        // on its way to 1.2 shrinks from 1.1.
        fromX_ = t->scaleX();
        fromY_ = t->scaleY();
    }
    bool isDone() const override { return stale() || ActionInterval::isDone(); }
    void update(float t) override {
        if (stale()) return;
        if (ActionInterval::isDone()) t = 1;  // steps add up a hair short of the duration
        target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
        target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
        // The flag drops only when the shrink has fully ended, so a press during it still knows
        // the true rest scale.
        if (t >= 1 && back_) static_cast<MenuItemLabel*>(target_)->zoomed_ = false;
    }

private:
    bool stale() const {
        return !target_ || static_cast<const MenuItemLabel*>(target_)->zoomGeneration_ != generation_;
    }
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    bool back_ = false;
    unsigned generation_ = 0;
};

MenuItemLabel* MenuItemLabel::create(Node* label, Callback cb) {
    auto* m = new MenuItemLabel();
    m->callback_ = std::move(cb);
    m->setLabel(label);
    m->autorelease();
    return m;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label && label->parent()) {
        logError("menu item: label node already has a parent; not shown");
        return;
    }
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label) {
        addChild(label, 0);
        label->setAnchorPoint(0, 0);
        label->setPosition(0, 0);
        // The label's own colour is saved before the disabled colour covers it, so enabling the
        // item later can bring it back.
        colorBackup_ = label->color();
        if (!enabled_) label->setColor(disabledColor_);
    }
    refreshContentSize();
}

void MenuItemLabel::refreshContentSize() {
    // Labels change size when their text changes.
    if (label_) setContentSize(label_->contentSize());
}

void MenuItemLabel::setDisabledColor(Color3B c) {
    disabledColor_ = c;
    if (!enabled_ && label_) label_->setColor(c);
}

void MenuItemLabel::setEnabled(bool on) {
    // Only a real change may touch the backup. Disabling twice would otherwise save the disabled
    // colour as the label's own, and enabling could not restore it. The comparison needs the old
    // enabled_, so the base call comes last.
    if (on != enabled_ && label_) {
        if (!on) {
            colorBackup_ = label_->color();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(on);
}

void MenuItemLabel::zoomTo(float sx, float sy, bool back) {
    ++zoomGeneration_;  // retires a zoom still running
    runAction(LabelZoom::create(this, sx, sy, back));
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    // The rest scale is read only when no zoom is in effect. Pressing again at 1.1 during a shrink
    // keeps the rest at 1 and the target at 1.2; reading it afresh would aim at 1.32 and let the
    // label grow with repeated presses.
    if (!zoomed_) {
        restScaleX_ = scaleX();
        restScaleY_ = scaleY();
        zoomed_ = true;
    }
    zoomTo(restScaleX_ * kZoom, restScaleY_ * kZoom, false);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    // There is no check for enabled_ here, so an item disabled while held still shrinks back.
    if (zoomed_) zoomTo(restScaleX_, restScaleY_, true);
}

void MenuItemLabel::activate() {
    if (!enabled_) return;
    if (zoomed_) {
        // finishPress has just started a shrink through unselected. Raising the counter retires
        // it, and the rest scale is set at once, so the callback finds the label at its normal
        // size and no later step overwrites a scale it sets.
        ++zoomGeneration_;
        setScaleX(restScaleX_);
        setScaleY(restScaleY_);
        zoomed_ = false;
    }
    MenuItem::activate();
}

// ---- Menu ----

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) m->addChild(items[i], 0);
    m->autorelease();
    return m;
}

Menu::Menu() {
    MenuNavigator::instance();  // keys and the mouse work every menu
    Size win = Director::instance().winSize();
    setPosition(win.width / 2, win.height / 2);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

Menu::~Menu() {
    track(nullptr);
    hold(focus_, nullptr);
    hold(back_, nullptr);
    hold(default_, nullptr);
    setKeyGroup({});
}

void Menu::track(MenuItem* item) {
    if (item == tracked_) return;
    // Retaining the new item before releasing the old one keeps a held item valid even if it is
    // removed from the menu meanwhile.
    if (item) item->retain();
    if (tracked_) tracked_->release();
    tracked_ = item;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Three items 30 high with
    // padding 5 give 100, so y starts at 50 and the centres land at 35, 0 and -35. Hidden children
    // take up room too.
    float height = -padding;
    for (Node* c : children_) height += c->contentSize().height * c->scaleY() + padding;
    float y = height / 2;
    for (Node* c : children_) {
        float h = c->contentSize().height * c->scaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* c : children_) width += c->contentSize().width * c->scaleX() + padding;
    // Items 40 and 60 wide with padding 5 total 105, so x starts at -52.5 and the centres land at
    // -32.5 and 22.5.
    float x = -width / 2;
    for (Node* c : children_) {
        float w = c->contentSize().width * c->scaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemForLocation(Vec2 world) {
    sortChildren();
    // Walking the sorted children backwards meets the topmost first. A hidden or disabled item is
    // passed over, so it does not shield an enabled one beneath it.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* t) {
    // A second finger, or a finger while a key holds an item, is turned away here, so tracked_ has
    // a single holder.
    if (tracking_ || !enabled_ || !running_ || !isShown(this)) return false;
    MenuItem* item = itemForLocation(t->location());
    if (!item) return false;
    tracking_ = true;
    track(item);
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* t) {
    if (!tracking_ || keyTracking_) return;
    // Off the items, tracked_ becomes null while tracking_ stays true, so the finger can slide
    // back or onto another item and select it. Disabling the menu mid-press lets go of the item at
    // the next move.
    MenuItem* item = enabled_ ? itemForLocation(t->location()) : nullptr;
    if (item == tracked_) return;
    // The old item must be unselected before track releases it, as that may be the last reference.
    if (tracked_) tracked_->unselected();
    track(item);
    if (item) item->selected();
}

void Menu::ccTouchEnded(Touch*) {
    if (!tracking_ || keyTracking_) return;
    finishPress(true);
}

void Menu::finishPress(bool act) {
    // The flags are cleared before the callback runs, so if it takes the menu off the stage,
    // onExit does not finish the same press again.
    tracking_ = keyTracking_ = false;
    MenuItem* item = tracked_;
    if (!item) return;
    // The callback may tear the menu down: hold both until it is done.
    retain();
    item->retain();
    track(nullptr);
    item->unselected();
    // Only an item still in this enabled menu acts; one removed or a menu
    // disabled while the finger (or key) was down lets the release pass.
    if (act && enabled_ && item->parent() == this && item->isVisible()) item->activate();
    item->release();
    // This may destroy the menu, so no member may be used after it.
    release();
}

void Menu::ccTouchCancelled(Touch*) {
    if (!tracking_ || keyTracking_) return;
    tracking_ = false;
    // A cancelled touch restores the item's look but never runs its callback.
    if (tracked_) tracked_->unselected();
    track(nullptr);
}

void Menu::onExit() {
    // The dispatcher forgets this menu, so no end will come for a held item;
    // a key's release that comes later finds nothing held.
    if (tracking_) finishPress(false);
    Layer::onExit();
}

}  // namespace engine
