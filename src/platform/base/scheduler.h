#pragma once
#include <functional>
#include <vector>

namespace engine {

// Callbacks keyed by target. Tick callbacks run once per fixed step,
// frame callbacks once per drawn frame, one-shots once after a delay
// counted in step time. Removal during a callback is safe.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void scheduleTick(const void* target, Callback cb);
    void schedulePerFrame(const void* target, Callback cb);
    void scheduleOnce(const void* target, Callback cb, float delay);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target) const;

    void tick(float dt);
    void frame(float dt);

private:
    struct Entry {
        const void* target;
        Callback cb;
        float remaining;
        bool removed;
    };
    static void run(std::vector<Entry>& list, float dt, bool once);
    std::vector<Entry> ticks_, frames_, onces_;
};

}  // namespace engine
