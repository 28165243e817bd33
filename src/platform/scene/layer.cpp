/*
 * A node of the design size that can receive touches, and a variant filled with one colour.
 * touchEnabled_ holds the wish and registered_ the actual state: the layer joins the touch
 * dispatcher on entering the scene, or at once when touches are switched on while it runs, and
 * leaves it on exit.
 */
#include "platform/scene/layer.h"
#include "platform/scene/director.h"
#include "platform/scene/draw_primitives.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    l->autorelease();
    return l;
}

Layer::Layer() { setContentSize(Director::instance().winSize()); }

Layer::~Layer() {
    // The dispatcher was given this layer's address, so it must be taken out before the object is
    // gone.
    if (registered_) Director::instance().touchDispatcher().removeDelegate(this);
}

void Layer::registerTouches() {
    auto& td = Director::instance().touchDispatcher();
    if (mode_ == TouchMode::OneByOne) td.addTargetedDelegate(this, priority_, swallows_);
    else td.addStandardDelegate(this, priority_);
    registered_ = true;
}

void Layer::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    // Outside a running scene only the wish is recorded; onEnter acts on it.
    if (!running_) return;
    if (on) {
        registerTouches();
    } else if (registered_) {
        Director::instance().touchDispatcher().removeDelegate(this);
        registered_ = false;
    }
}

void Layer::onEnter() {
    if (touchEnabled_ && !registered_) registerTouches();
    Node::onEnter();
}

void Layer::onExit() {
    // touchEnabled_ is left as it is, so entering again registers the layer anew.
    if (registered_) {
        Director::instance().touchDispatcher().removeDelegate(this);
        registered_ = false;
    }
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B c) {
    auto* l = new LayerColor();
    l->initWithColor(c);
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(Color4B c) {
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
    setContentSize(Director::instance().winSize());
    return true;
}

void LayerColor::draw(const Affine& toWorld) {
    Color3B c = displayedColor();
    drawSolidRect(toWorld, contentSize(), {c.r, c.g, c.b, displayedOpacity()});
}

}  // namespace engine
