/*
 * Runs callbacks from three lists: one for fixed steps, one for drawn frames and one for delayed
 * single calls. tick() drives the first and the last, frame() the second, all through the same
 * loop. Unscheduling only marks entries, and the loop erases them after its pass over their list.
 */
#include "platform/base/scheduler.h"
#include <algorithm>

namespace engine {

void Scheduler::scheduleTick(const void* t, Callback cb) { ticks_.push_back({t, std::move(cb), 0, false}); }
void Scheduler::schedulePerFrame(const void* t, Callback cb) { frames_.push_back({t, std::move(cb), 0, false}); }
void Scheduler::scheduleOnce(const void* t, Callback cb, float delay) {
    onces_.push_back({t, std::move(cb), delay, false});
}

void Scheduler::unscheduleAll(const void* t) {
    for (auto* list : {&ticks_, &frames_, &onces_})
        for (auto& e : *list)
            if (e.target == t) e.removed = true;
}

bool Scheduler::isScheduled(const void* t) const {
    for (auto* list : {&ticks_, &frames_, &onces_})
        for (auto& e : *list)
            if (e.target == t && !e.removed) return true;
    return false;
}

void Scheduler::run(std::vector<Entry>& list, float dt, bool once) {
    // Entries added by a callback wait for the next round.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i].removed) continue;
        if (once) {
            // With a delay of 0.05 and steps of 0.025 the callback runs on the second tick; a
            // delay of 0 runs on the next pass.
            list[i].remaining -= dt;
            if (list[i].remaining > 0) continue;
            // Marked before the call, so isScheduled no longer counts this entry while its
            // callback runs.
            list[i].removed = true;
        }
        Callback cb = list[i].cb;  // the list may grow while it runs
        cb(dt);
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }), list.end());
}

void Scheduler::tick(float dt) {
    // One-shots go second, so one scheduled by a tick callback is already in its list and has this
    // step's dt taken off its delay.
    run(ticks_, dt, false);
    run(onces_, dt, true);
}

void Scheduler::frame(float dt) { run(frames_, dt, false); }

}  // namespace engine
