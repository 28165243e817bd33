/*
 * Lets code announce an event by name, with an optional object, to callbacks registered under that
 * name. Observers are told apart by target and name together, and one shared instance carries all
 * registrations made through instance().
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications to observers registered per target.
class NotificationCenter {
public:
    static NotificationCenter& instance();
    using Callback = std::function<void(Ref* object)>;
    void addObserver(const void* target, const std::string& name, Callback cb);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        // Serves only as an identity to compare; it is not dereferenced.
        const void* target;
        std::string name;
        Callback cb;
        bool removed;
    };
    std::vector<Observer> observers_;
    // Depth of nested posts; marked entries are erased only when it returns to 0.
    int posting_ = 0;
};

}  // namespace engine
