#pragma once
#include <string>

namespace engine {

// What a label shows for a byte sequence that is not UTF-8 and for a
// character its font does not have.
constexpr char32_t kUnknownChar = U'?';

// UTF-8 to code points. A byte that does not begin a complete, shortest-form
// sequence (and the continuation bytes read with it) becomes one
// kUnknownChar.
std::u32string decodeUtf8(const std::string& s);

}  // namespace engine
