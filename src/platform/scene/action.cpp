/*
 * Changes nodes over time: ActionManager holds a reference to each running action and steps it,
 * and interval actions turn elapsed time into a fraction that update() applies to the target. An
 * action is started first, which is when it reads the node's present values, then stepped until
 * isDone(), then stopped, which clears target_. Sequence, Spawn and EaseElasticOut hold references
 * to the actions they wrap and pass starts and stops on to them. Targets are plain pointers; the
 * manager retains a node only while one of its actions steps.
 */
#include "platform/scene/action.h"
#include <algorithm>
#include <cmath>
#include "platform/scene/node.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

void Action::startWithTarget(Node* target) { target_ = target; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    // Keeps isDone() false for an action of zero duration until it has been started; its first
    // step then still applies the end value.
    started_ = true;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Once isDone() holds, t is exactly 1, so the end value is met even if the float sum stands a
    // hair short. A zero duration goes straight to 1 without a division.
    float t = duration_ > 0 && !isDone() ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(t);
}

void ActionInstant::step(float) {
    if (done_) return;
    // Set before execute(), so a callback that leads back here cannot run the action twice.
    done_ = true;
    execute();
}

DelayTime* DelayTime::create(float s) {
    auto* a = new DelayTime();
    a->initWithDuration(s);
    // Director::mainLoop empties the autorelease pool at the end of each frame, so an action kept
    // for a later frame needs a reference of its own.
    a->autorelease();
    return a;
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    a->autorelease();
    return a;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an action without one just finishes.
    if (fn_) fn_();
}

RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}

void RemoveSelf::execute() {
    // This can get the action itself stopped in mid-call; the manager's reference on the node
    // lasts until the step is over.
    if (target_) target_->removeFromParent(true);
}

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = new Sequence();
    for (auto* a : actions) {
        // Null entries are left out. Durations add up: 0.5 and 0.25 give 0.75.
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        s->duration_ += a->duration();
    }
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    // Only the first action starts now. The others start at their turn, so a MoveTo begins from
    // where the one before it left the node.
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::step(float dt) {
    // Instant actions that follow a finished one run in the same step.
    while (index_ < actions_.size()) {
        FiniteTimeAction* cur = actions_[index_];
        cur->step(dt);
        if (!cur->isDone()) return;
        // An interval action that follows therefore gets its first update at t = 0 and takes up
        // time from the next step on.
        dt = 0;  // the step's time went to the finished action
        ++index_;
        if (index_ < actions_.size()) actions_[index_]->startWithTarget(target_);
        if (!target_) return;
    }
}

void Sequence::stop() {
    // Only the action in progress is told; after the last one index_ equals the size and there is
    // none.
    if (index_ < actions_.size()) actions_[index_]->stop();
    Action::stop();
}

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = new Spawn();
    for (auto* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        // Side by side, the longest counts: 0.5 and 0.25 give 0.5.
        s->duration_ = std::max(s->duration_, a->duration());
    }
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt) {
    // A child may remove the node and so have the whole group stopped. The loop still steps the
    // children after it, now with a null target_, which is why the update() methods test it.
    for (auto* a : actions_)
        if (!a->isDone()) a->step(dt);
}

bool Spawn::isDone() const {
    // An empty group is done at once.
    return std::all_of(actions_.begin(), actions_.end(), [](const FiniteTimeAction* a) { return a->isDone(); });
}

void Spawn::stop() {
    for (auto* a : actions_) a->stop();
    Action::stop();
}

MoveTo* MoveTo::create(float d, Vec2 to) {
    auto* a = new MoveTo();
    a->initWithDuration(d);
    a->to_ = to;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->position();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t);
}

Shake* Shake::create(float d, float amplitude, int shakes) {
    auto* a = new Shake();
    a->initWithDuration(d);
    a->amplitude_ = amplitude;
    a->shakes_ = shakes > 0 ? shakes : 1;
    a->autorelease();
    return a;
}

void Shake::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    origin_ = t->position();
}

void Shake::update(float t) {
    if (!target_) return;
    // The last step lands on the place itself, not on a swing a hair off it.
    const float dx = t >= 1 ? 0 : amplitude_ * (1 - t) * std::sin(2 * kPi * float(shakes_) * t);
    target_->setPosition(origin_.x + dx, origin_.y);
}

void Shake::stop() {
    // Comes before the base stop(), which clears target_.
    if (target_) target_->setPosition(origin_.x, origin_.y);
    ActionInterval::stop();
}

ScaleTo* ScaleTo::create(float d, float s) {
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->to_ = s;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->scaleX();
    fromY_ = t->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Each axis runs from its own start, so a node stretched unevenly ends with both scales at
    // to_.
    target_->setScaleX(fromX_ + (to_ - fromX_) * t);
    target_->setScaleY(fromY_ + (to_ - fromY_) * t);
}

FadeTo* FadeTo::create(float d, unsigned char o) {
    auto* a = new FadeTo();
    a->initWithDuration(d);
    a->to_ = o;
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->opacity();
}

void FadeTo::update(float t) {
    // The difference is taken as int, so fading down does not wrap: 255 to 0 at t = 0.5 gives
    // 127.5, rounded to 128.
    if (target_) target_->setOpacity(static_cast<unsigned char>(std::lround(from_ + (to_ - from_) * t)));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    auto* a = new EaseElasticOut();
    inner->retain();
    a->inner_ = inner;
    a->period_ = period;
    // This object keeps the time. The inner action is never stepped, only handed eased values, so
    // it needs no more than its start, update() and stop().
    a->initWithDuration(inner->duration());
    a->autorelease();
    return a;
}

EaseElasticOut::~EaseElasticOut() {
    if (inner_) inner_->release();
}

float EaseElasticOut::ease(float t, float period) {
    // The ends are set exactly, as with period 0.3 the formula would give about 1.0005 at t = 1.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    // The shift of a quarter period makes the sine -1 at t = 0, so the curve starts at 0. It
    // overshoots: with period 0.3 it is about 1.35 at t = 0.15, and a MoveTo inside swings past
    // its goal.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (kPi * 2) / period) + 1;
}

void EaseElasticOut::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner_->startWithTarget(t);
}

void EaseElasticOut::update(float t) { inner_->update(ease(t, period_)); }

void EaseElasticOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionManager::add(Action* a, Node* target, bool paused) {
    a->retain();
    running_.push_back({a, target, paused, false});
    a->startWithTarget(target);
}

void ActionManager::clear() {
    // Taken out first: releasing an action can delete a node, whose
    // destructor asks this manager to remove its actions.
    std::vector<Running> all;
    all.swap(running_);
    // All stops come before the first release, since a release may delete a node that another
    // action's stop() still writes to, as Shake's does.
    for (auto& r : all)
        if (!r.removed) r.action->stop();
    for (auto& r : all) r.action->release();
}

void ActionManager::removeAllFromTarget(const Node* target) {
    for (auto& r : running_)
        if (r.target == target && !r.removed) {
            // Only marked here, because this may be called from inside a step; update() erases the
            // entry and releases the action at its end.
            r.removed = true;
            r.action->stop();
        }
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto& r : running_)
        if (r.target == target) r.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& r : running_)
        if (r.target == target) r.paused = false;
}

size_t ActionManager::countForTarget(const Node* target) const {
    return size_t(std::count_if(running_.begin(), running_.end(),
                                [&](const Running& r) { return r.target == target && !r.removed; }));
}

void ActionManager::update(float dt) {
    // An action may remove its own target (and so its actions) while it
    // steps; the target is kept alive until the step is over.
    size_t n = running_.size();
    // Actions added during the loop lie beyond n and wait for the next update. Entries are read by
    // index each time, as adding one may move the vector's storage.
    for (size_t i = 0; i < n; ++i) {
        if (running_[i].removed || running_[i].paused) continue;
        Action* a = running_[i].action;
        Node* t = running_[i].target;
        t->retain();
        a->step(dt);
        // If the step had the action removed, it was stopped already.
        if (a->isDone() && !running_[i].removed) {
            running_[i].removed = true;
            a->stop();
        }
        t->release();
    }
    std::vector<Action*> done;
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](const Running& r) {
                                      if (r.removed) done.push_back(r.action);
                                      return r.removed;
                                  }),
                   running_.end());
    // Released after the erase, because a destructor may call back into this manager, which needs
    // running_ whole by then.
    for (Action* a : done) a->release();
}

}  // namespace engine
