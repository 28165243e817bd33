#pragma once
#include <map>
#include <string>

namespace engine {

// Stored integer settings, kept as "key=value" lines in the writable
// directory. Keys are letters, digits and underscores.
class UserDefault {
public:
    static UserDefault& instance();
    int getIntegerForKey(const std::string& key, int def = 0);
    // False for a key outside the allowed characters; nothing is stored then.
    bool setIntegerForKey(const std::string& key, int value);
    bool flush();
    // Forgets the loaded values so the next read loads the file again.
    void purge();
    static bool validKey(const std::string& key);

private:
    void load();
    std::string path() const;
    std::map<std::string, int> values_;
    bool loaded_ = false;
};

}  // namespace engine
