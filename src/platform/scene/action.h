#pragma once
#include <functional>
#include <vector>
#include "platform/base/ref.h"
#include "platform/base/types.h"

namespace engine {

class Node;

// Timed changes of a node, advanced once per fixed step by the action
// manager. create() returns autoreleased actions; running one retains it.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // dt since the last step; done once isDone() turns true.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }

protected:
    float duration_ = 0;
};

// Runs update(t) with t from 0 to 1 over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Float steps add up a hair short (40 x 0.025 < 1), so a small
    // tolerance keeps an n-step duration at n steps.
    bool isDone() const override { return started_ && elapsed_ >= duration_ - 1e-5f; }
    virtual void update(float t) {}

protected:
    void initWithDuration(float d) { duration_ = d > 0 ? d : 0; }
    float elapsed_ = 0;
    bool started_ = false;
};

class ActionInstant : public FiniteTimeAction {
public:
    void step(float) override;
    bool isDone() const override { return done_; }
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void execute() override;

private:
    std::function<void()> fn_;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void execute() override;
};

// Runs its actions one after another; finishes in the step the last does.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }
    void stop() override;

protected:
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> actions_;
    size_t index_ = 0;
};

// Runs its actions side by side; done when all are.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;

protected:
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> actions_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 from_, to_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float fromX_ = 1, fromY_ = 1, to_ = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    static FadeTo* fadeIn(float duration) { return create(duration, 255); }
    static FadeTo* fadeOut(float duration) { return create(duration, 0); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    unsigned char from_ = 255, to_ = 255;
};

// Shakes its target sideways about the place it had when the shake began:
// `shakes` swings of `amplitude` design units dying out over the duration.
// It ends, or is stopped early, with the target back exactly at that place.
class Shake : public ActionInterval {
public:
    static Shake* create(float duration, float amplitude, int shakes);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Vec2 origin_;
    float amplitude_ = 0;
    int shakes_ = 1;
};

// Elastic ease-out around an inner interval action.
class EaseElasticOut : public ActionInterval {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    static float ease(float t, float period);

protected:
    ~EaseElasticOut() override;

private:
    ActionInterval* inner_ = nullptr;
    float period_ = 0.3f;
};

// Owns the running actions of all nodes.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager() { clear(); }
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(Action* a, Node* target, bool paused);
    // Stops every action still running and releases the references held on
    // them (the director's reset and shutdown).
    void clear();
    void removeAllFromTarget(const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    size_t countForTarget(const Node* target) const;
    void update(float dt);

private:
    struct Running {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
    };
    std::vector<Running> running_;
};

}  // namespace engine
