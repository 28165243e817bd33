// libFuzzer target for the desktop leaderboards reader (Leaderboards.txt in
// the save folder): any text is read into at most kMaxBoards valid boards,
// the lines it refused named in order, and a version of at least 1; the
// boards write back and read again to the very same boards and text, of this
// build's version and with nothing refused.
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

bool sameBoards(const DesktopServices::Boards& a, const DesktopServices::Boards& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [id, board] : a) {
        auto it = b.find(id);
        if (it == b.end() || it->second.reports != board.reports || it->second.lowest != board.lowest ||
            it->second.highest != board.highest)
            return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DesktopServices::BoardsText read = DesktopServices::parseBoards(text);
    check(read.version >= 1);
    check(read.boards.size() <= DesktopServices::kMaxBoards);
    for (const auto& [id, b] : read.boards) {
        check(!id.empty());
        for (unsigned char c : id) check(std::isgraph(c));
        check(b.reports >= 1 && b.lowest <= b.highest);
    }
    for (size_t i = 0; i < read.refused.size(); ++i)
        check(read.refused[i] >= 1 && (i == 0 || read.refused[i - 1] < read.refused[i]));
    const std::string once = DesktopServices::formatBoards(read.boards);
    const DesktopServices::BoardsText back = DesktopServices::parseBoards(once);
    check(back.refused.empty() && back.version == DesktopServices::kBoardsVersion);
    check(sameBoards(back.boards, read.boards));
    check(DesktopServices::formatBoards(back.boards) == once);
    return 0;
}
