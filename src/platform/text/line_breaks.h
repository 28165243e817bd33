#pragma once

namespace engine {

// Whether a line may break between two neighbouring characters that are not
// spaces: only where either of them is CJK (Chinese, Japanese or Korean
// script, which breaks between any two characters), and never before closing
// punctuation nor after opening punctuation, which stay with their word.
bool canBreakBetween(char32_t before, char32_t after);

}  // namespace engine
