#pragma once
#include <vector>
#include "platform/base/ref.h"
#include "platform/base/types.h"

namespace engine {

// One finger. Locations are in design units; "in view" has the origin at
// the top left (y down), the plain location at the bottom left (y up).
class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}
    int id() const { return id_; }
    Vec2 locationInView() const { return view_; }
    Vec2 previousLocationInView() const { return prevView_; }
    Vec2 location() const;
    void setLocationInView(Vec2 v, bool first);

private:
    int id_;
    Vec2 view_, prevView_;
};

// Receiver of touches. Targeted receivers take one touch at a time and may
// claim (and swallow) it on began; standard receivers get the set of every
// touch nobody swallowed.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool ccTouchBegan(Touch*) { return false; }
    virtual void ccTouchMoved(Touch*) {}
    virtual void ccTouchEnded(Touch*) {}
    virtual void ccTouchCancelled(Touch*) {}
    virtual void ccTouchesBegan(const std::vector<Touch*>&) {}
    virtual void ccTouchesMoved(const std::vector<Touch*>&) {}
    virtual void ccTouchesEnded(const std::vector<Touch*>&) {}
    virtual void ccTouchesCancelled(const std::vector<Touch*>&) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    // Lower priority values are asked first; among equal ones the delegate
    // added last is asked first.
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows);
    void addStandardDelegate(TouchDelegate* d, int priority);
    void removeDelegate(TouchDelegate* d);
    void setEnabled(bool on) { enabled_ = on; }
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
    // The targeted receivers in the order a new touch would ask them.
    std::vector<TouchDelegate*> targetedInOrder() const;

private:
    struct Handler {
        TouchDelegate* d;
        int priority;
        bool targeted, swallows;
        std::vector<Touch*> claimed;
        bool removed;
        unsigned long order;
    };
    void sort();
    std::vector<Handler> handlers_;
    bool enabled_ = true;
    bool dispatching_ = false;
    unsigned long order_ = 0;
};

}  // namespace engine
