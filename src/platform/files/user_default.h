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
//
// The file's first line names the version of its form, "kestufight-settings
// 1"; a file without it was written before versions were named and has the
// form of version 1. A later build raises kVersion when what it writes would
// be misread by this one (a key whose meaning changes, a value that is no
// integer); adding a key needs no new version, as every build keeps the keys
// it does not know and writes them back. A file of a later version is read
// for the lines this build understands and then left as it is: values set
// meanwhile hold for the run but are never written over it (said once, when
// the file is read).
class UserDefault {
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxKeyLength = 64;
    static constexpr int kVersion = 1;
    static constexpr const char* kFileName = "UserDefault.cfg";
    using Values = std::map<std::string, int>;

    static UserDefault& instance();
    int getIntegerForKey(const std::string& key, int def = 0);
    // False for a key outside the allowed characters (nothing is stored
    // then), and when the settings could not be saved.
    bool setIntegerForKey(const std::string& key, int value);
    // Several at once, written with one replacement of the file; false, with
    // nothing stored, when a key is outside the allowed characters.
    bool setIntegersForKeys(const Values& values);
    // Writes the settings; false when they were not saved (a write failed,
    // or the file belongs to a later version and is left as it is).
    bool flush();
    // Forgets the loaded values so the next read loads the file again.
    void purge();
    // The file read holds a later version than kVersion.
    bool keptForNewerBuild() { return load(), newer_; }
    static bool validKey(const std::string& key);
    // The file's text to values (later lines win), and back: parse(format(v))
    // == v. version (when given) gets the version the text names.
    static Values parse(const std::string& text, int* version = nullptr);
    static std::string format(const Values& values);

private:
    void load();
    std::string path() const;
    Values values_;
    bool loaded_ = false;
    bool newer_ = false;
};

}  // namespace engine
