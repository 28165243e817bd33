/*
 * Keeps observers in one list in order of registration and calls those whose name matches a post.
 * Removal only marks an entry, and the outermost post erases the marked ones when it ends, so
 * indices stay valid while callbacks add, remove or post.
 */
#include "platform/base/notification_center.h"
#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter c;
    return c;
}

void NotificationCenter::addObserver(const void* t, const std::string& name, Callback cb) {
    // A second registration of the same target and name is ignored and the first callback stays;
    // an entry already marked removed does not block a new one.
    for (auto& o : observers_)
        if (o.target == t && o.name == name && !o.removed) return;
    observers_.push_back({t, name, std::move(cb), false});
}

void NotificationCenter::removeObserver(const void* t, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == t && o.name == name) o.removed = true;
}

void NotificationCenter::removeAllObservers(const void* t) {
    for (auto& o : observers_)
        if (o.target == t) o.removed = true;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    size_t n = observers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // The callback runs from a copy, because an addObserver inside it may reallocate the list.
        Callback cb = observers_[i].cb;
        cb(object);
    }
    if (--posting_ == 0)
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
            observers_.end());
}

}  // namespace engine
