/*
 * Routes each batch of touches to the registered delegates in priority order. dispatch() first
 * offers the touches one by one to the targeted handlers, and whatever no swallowing handler
 * claimed goes to the standard handlers as a single set. A handler remembers its claims from the
 * began phase, and later phases reach it only for those touches. While dispatch() runs, adding and
 * removing only append or mark entries in handlers_; erasing and sorting wait until its end.
 */
#include "platform/scene/touch.h"
#include <algorithm>
#include "platform/base/keypad.h"
#include "platform/scene/director.h"

namespace engine {

// Flips y against the window height: view y 20 in a window 320 high becomes 300.
Vec2 Touch::location() const { return {view_.x, Director::instance().winSize().height - view_.y}; }

void Touch::setLocationInView(Vec2 v, bool first) {
    // A new touch starts with both positions equal, so its first movement delta is zero.
    prevView_ = first ? v : view_;
    view_ = v;
}

void TouchDispatcher::sort() {
    // Equal priorities: the newest first, so a modal layer shown over menus
    // (and its own buttons, registered after it) is asked before them.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler& a, const Handler& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
    });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    // Adding a delegate again replaces its entry, with a fresh order and no claims.
    removeDelegate(d);
    handlers_.push_back({d, priority, true, swallows, {}, false, ++order_});
    if (!dispatching_) sort();
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) {
    removeDelegate(d);
    handlers_.push_back({d, priority, false, false, {}, false, ++order_});
    if (!dispatching_) sort();
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    for (auto& h : handlers_)
        if (h.d == d) h.removed = true;
    if (!dispatching_)
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                        handlers_.end());
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    if (phase == TouchPhase::Began) noteInputDevice(InputDevice::Pointer);
    dispatching_ = true;
    std::vector<Touch*> rest = touches;
    auto take = [&](Touch* t) { rest.erase(std::remove(rest.begin(), rest.end(), t), rest.end()); };

    // Handlers added by a callback lie beyond n and don't get this event; indices below n hold
    // still because adding and removing neither erase nor sort meanwhile.
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!handlers_[i].targeted || handlers_[i].removed) continue;
        for (Touch* t : touches) {
            if (std::find(rest.begin(), rest.end(), t) == rest.end()) continue;
            Handler& h = handlers_[i];
            auto claimedIt = std::find(h.claimed.begin(), h.claimed.end(), t);
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                if (h.d->ccTouchBegan(t)) {
                    // Indexed afresh, since ccTouchBegan() may add a handler and reallocate
                    // handlers_, leaving h dangling.
                    handlers_[i].claimed.push_back(t);
                    claimed = true;
                }
            } else if (claimedIt != h.claimed.end()) {
                claimed = true;
                // The claim is dropped and the delegate copied before the call, which may
                // reallocate handlers_ and invalidate h and claimedIt.
                if (phase != TouchPhase::Moved) h.claimed.erase(claimedIt);
                TouchDelegate* d = h.d;
                if (phase == TouchPhase::Moved) d->ccTouchMoved(t);
                else if (phase == TouchPhase::Ended) d->ccTouchEnded(t);
                else d->ccTouchCancelled(t);
            }
            // Applies in every phase, so a swallowed touch's moves and end stay hidden from later
            // handlers too.
            if (claimed && handlers_[i].swallows) take(t);
        }
    }
    if (!rest.empty()) {
        for (size_t i = 0; i < n; ++i) {
            Handler& h = handlers_[i];
            if (h.targeted || h.removed) continue;
            switch (phase) {
                case TouchPhase::Began: h.d->ccTouchesBegan(rest); break;
                case TouchPhase::Moved: h.d->ccTouchesMoved(rest); break;
                case TouchPhase::Ended: h.d->ccTouchesEnded(rest); break;
                case TouchPhase::Cancelled: h.d->ccTouchesCancelled(rest); break;
            }
        }
    }
    dispatching_ = false;
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                    handlers_.end());
    sort();
}

std::vector<TouchDelegate*> TouchDispatcher::targetedInOrder() const {
    std::vector<const Handler*> hs;
    for (const Handler& h : handlers_)
        if (h.targeted && !h.removed) hs.push_back(&h);
    // Sorted as sort() does: handlers added during a dispatch wait unsorted.
    std::stable_sort(hs.begin(), hs.end(), [](const Handler* a, const Handler* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
    });
    std::vector<TouchDelegate*> out;
    for (const Handler* h : hs) out.push_back(h->d);
    return out;
}

}  // namespace engine
