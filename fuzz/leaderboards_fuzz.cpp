// libFuzzer target for the desktop leaderboards reader (Leaderboards.txt in
// the save folder): any text is either refused whole, leaving no boards, or
// read into at most kMaxBoards valid boards that write back and read again
// to the very same boards and text.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "bridge/desktopservices.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DesktopServices::Boards boards;
    if (!DesktopServices::parseBoards(text, boards)) {
        check(boards.empty());
        return 0;
    }
    check(boards.size() <= DesktopServices::kMaxBoards);
    for (const auto& [id, b] : boards) {
        check(!id.empty());
        for (unsigned char c : id) check(std::isgraph(c));
        check(b.reports >= 1 && b.lowest <= b.highest);
    }
    const std::string once = DesktopServices::formatBoards(boards);
    DesktopServices::Boards back;
    check(DesktopServices::parseBoards(once, back));
    check(back.size() == boards.size());
    for (const auto& [id, b] : boards) {
        auto it = back.find(id);
        check(it != back.end() && it->second.reports == b.reports && it->second.lowest == b.lowest &&
              it->second.highest == b.highest);
    }
    check(DesktopServices::formatBoards(back) == once);
    return 0;
}
