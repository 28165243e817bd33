#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace engine {

// Stored integer settings, kept as "key=value" lines in "UserDefault.cfg" in
// the writable directory. Keys are letters, digits and underscores.
// The file is read once, and only when it is a regular file of at most
// kMaxFileBytes; anything else is reported and the settings start empty
// (the next change replaces the file). Lines that are not a valid key and a
// 32-bit decimal value are skipped.
class UserDefault {
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxKeyLength = 64;
    using Values = std::map<std::string, int>;

    static UserDefault& instance();
    int getIntegerForKey(const std::string& key, int def = 0);
    // False for a key outside the allowed characters; nothing is stored then.
    bool setIntegerForKey(const std::string& key, int value);
    bool flush();
    // Forgets the loaded values so the next read loads the file again.
    void purge();
    static bool validKey(const std::string& key);
    // The file's text to values (later lines win), and back: parse(format(v)) == v.
    static Values parse(const std::string& text);
    static std::string format(const Values& values);

private:
    void load();
    std::string path() const;
    Values values_;
    bool loaded_ = false;
};

}  // namespace engine
