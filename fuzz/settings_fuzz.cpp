// libFuzzer target for the settings file reader (UserDefault.cfg lies in a
// folder the player, or anyone who got at it, can write): any text gives
// settings whose keys are all valid and bounded and a version of at least 1,
// and writing them out and reading them again gives the very same settings
// and text, of this build's version.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "platform/files/user_default.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::UserDefault;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int version = 0;
    const UserDefault::Values values = UserDefault::parse(text, &version);
    check(version >= 1);
    check(values.size() <= size / 3 + 1);  // each takes "k=1" at the least
    for (const auto& [key, value] : values) {
        (void)value;
        check(UserDefault::validKey(key) && key.size() <= UserDefault::kMaxKeyLength);
    }
    const std::string once = UserDefault::format(values);
    int again = 0;
    check(UserDefault::parse(once, &again) == values && again == UserDefault::kVersion);
    check(UserDefault::format(UserDefault::parse(once)) == once);
    return 0;
}
