#pragma once
#include "platform/scene/node.h"
#include "platform/scene/touch.h"

namespace engine {

// A node that can receive touches, either all at once (multi-touch, the
// default) or one by one with claiming and swallowing.
class Layer : public Node, public TouchDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };
    static Layer* create();

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode m) { mode_ = m; }
    void setTouchPriority(int p) { priority_ = p; }
    void setSwallowsTouches(bool s) { swallows_ = s; }
    // A modal layer (a dialog) claims every touch while it is shown, and
    // keys reach no menu behind it (MenuNavigator): only its own menus, which
    // register after it and so are asked before it, can take them.
    void setModal(bool on) { modal_ = on; }
    bool isModal() const { return modal_; }
    bool ccTouchBegan(Touch*) override { return modal_ && isShown(this); }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    ~Layer() override;
    void registerTouches();

    bool touchEnabled_ = false;
    bool registered_ = false;
    TouchMode mode_ = TouchMode::AllAtOnce;
    int priority_ = 0;
    bool swallows_ = true;
    bool modal_ = false;
};

// A layer filled with one colour over its content size.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B c);
    bool initWithColor(Color4B c);
    void draw(const Affine& toWorld) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
