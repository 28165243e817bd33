/*
 * Keeps the scene tree: who owns whom, what is running, where a node lies and in which order it
 * draws. A parent retains its children, while a child points back with a plain pointer. Entering
 * and leaving run down the tree, and actions and ticks sit in the Director's managers under the
 * node's address. Transforms are built from position, anchor and scale on each call, so nothing
 * has to be refreshed after a setter.
 */
#include "platform/scene/node.h"
#include <algorithm>
#include "platform/scene/action.h"
#include "platform/scene/director.h"

namespace engine {

static unsigned g_arrival = 0;

Node* Node::create() {
    Node* n = new Node();
    n->autorelease();
    return n;
}

Scene* Scene::create() {
    Scene* s = new Scene();
    s->autorelease();
    return s;
}

Node::~Node() {
    // Both managers are keyed by this address, and the tick lambda captures it, so they must
    // forget the node before it goes.
    Director::instance().actionManager().removeAllFromTarget(this);
    Director::instance().scheduler().unscheduleAll(this);
    for (Node* c : children_) {
        // A child retained elsewhere outlives its parent and must not keep a dangling pointer.
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child, int z, int tag) {
    // A node has one parent at a time, so it must be removed from the old one before it can be
    // added here.
    if (!child || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    sorted_ = false;
    // Comes last, so that onEnter finds the parent, order and tag in place.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanup) {
        child->stopAllActions();
        child->unscheduleAllCallbacks();
    }
    children_.erase(it);
    child->parent_ = nullptr;
    // May delete the child, so nothing may touch it afterwards.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back(), true);
}

// With duplicate tags the first in the present child order wins, and sorting can change that
// order.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    if (parent_) parent_->sorted_ = false;
}

void Node::sortChildren() {
    if (sorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        // Equal z falls back to arrival, so a node that returns to an old z takes its place by
        // when it was added.
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    sorted_ = true;
}

unsigned char Node::displayedOpacity() const {
    unsigned o = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        // The first parent that does not cascade ends the walk, even if nodes above it do. Each
        // step rounds down: 128 under 128 gives 128 * 128 / 255 = 64.
        if (!p->cascadeOpacity_) break;
        o = o * p->opacity_ / 255;
    }
    return static_cast<unsigned char>(o);
}

Color3B Node::displayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeColor_) break;
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)};
}

Affine Node::nodeToParent() const {
    // Scale about the anchor, then place the anchor at the position.
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    Affine t;
    t.a = scaleX_;
    t.d = scaleY_;
    // With width 100, anchor 0.5, scale 2 and x 200, tx is 200 - 50 * 2 = 100, and the anchor at
    // local 50 lands on 200 again.
    t.tx = pos_.x - ax * scaleX_;
    t.ty = pos_.y - ay * scaleY_;
    return t;
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParent());
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 w) const {
    Affine t = nodeToWorld();
    float det = t.a * t.d - t.b * t.c;
    // A zero scale on the way up flattens the node, so there is no inverse.
    if (det == 0) return {};
    float x = w.x - t.tx, y = w.y - t.ty;
    return {(t.d * x - t.c * y) / det, (-t.b * x + t.a * y) / det};
}

void Node::runAction(Action* a) {
    if (a) Director::instance().actionManager().add(a, this, !running_);
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllFromTarget(this); }

size_t Node::runningActions() const { return Director::instance().actionManager().countForTarget(this); }

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleTick(this, [this](float dt) { update(dt); });
}

void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAll(this); }

void Node::onEnter() {
    running_ = true;
    Director::instance().actionManager().resumeTarget(this);
    // A copy, since a child's handler may add or remove siblings and upset the loop over
    // children_.
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    Director::instance().actionManager().pauseTarget(this);
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onExit();
}

void Node::visit(const Affine& parentToWorld) {
    if (!visible_) return;
    sortChildren();
    Affine toWorld = nodeToParent().then(parentToWorld);
    size_t i = 0;
    // Stops at the first z of 0 or more, which relies on the sort above. Negative children thus
    // lie behind this node's own picture.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(toWorld);
    draw(toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(toWorld);
}

bool isShown(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace engine
