#pragma once
#include <string>
#include <vector>
#include "platform/base/ref.h"
#include "platform/base/types.h"

namespace engine {

class Action;

// Scene-graph node in design units, origin bottom left, y up. Children
// draw in z-order (then in the order they were added); opacity and colour
// cascade to children when enabled.
class Node : public Ref {
public:
    static Node* create();

    virtual void addChild(Node* child, int z = 0, int tag = -1);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    Node* parent() const { return parent_; }

    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    void setUserData(void* p) { userData_ = p; }
    void* userData() const { return userData_; }

    void setPosition(float x, float y) { pos_ = {x, y}; }
    Vec2 position() const { return pos_; }
    void setAnchorPoint(float x, float y) { anchor_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { size_ = s; }
    Size contentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    void setOpacity(unsigned char o) { opacity_ = o; }
    unsigned char opacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    // Effective values after cascading from the parents.
    unsigned char displayedOpacity() const;
    Color3B displayedColor() const;

    // Node space to design space.
    Affine nodeToWorld() const;
    Affine nodeToParent() const;
    Vec2 convertToNodeSpace(Vec2 world) const;

    void runAction(Action* a);
    void stopAllActions();
    size_t runningActions() const;

    void scheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt) {}

    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // Draws this node and its children; draw() is this node's own picture.
    virtual void visit(const Affine& parentToWorld);
    virtual void draw(const Affine& toWorld) {}

protected:
    Node() = default;
    ~Node() override;
    void sortChildren();

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = -1;
    int z_ = 0;
    unsigned arrival_ = 0;
    void* userData_ = nullptr;
    Vec2 pos_, anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    bool visible_ = true;
    unsigned char opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool running_ = false;
    bool sorted_ = true;
};

// Whether a node is drawn: it and every node above it are visible.
bool isShown(const Node* n);

class Scene : public Node {
public:
    static Scene* create();
};

}  // namespace engine
