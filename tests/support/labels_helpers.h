#pragma once
#include <fstream>
#include <string>
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"

// A monospaced test font on one 64 x 64 page: Latin capitals advance 10
// (glyph 8 x 10, 1 below the line top), '?' the same, space 5, the CJK
// characters and '，' advance 20; "A" then "V" kern by -3.
inline std::string testFnt(const std::string& page = "page.png") {
    std::string s =
        "info face=\"Test Face\" size=12 bold=0 padding=0,0,0,0\n"
        "common lineHeight=12 base=10 scaleW=64 scaleH=64 pages=1 packed=0\n"
        "page id=0 file=\"" +
        page +
        "\"\n"
        "chars count=9\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
    const char* latin = "ABCV?";
    for (int i = 0; latin[i]; ++i)
        s += "char id=" + std::to_string(int(latin[i])) + " x=" + std::to_string(i * 8) +
             " y=0 width=8 height=10 xoffset=1 yoffset=1 xadvance=10 page=0 chnl=15\n";
    const unsigned cjk[] = {0x4E2D, 0x6587, 0x5B57, 0xFF0C};  // 中 文 字 ，
    for (int i = 0; i < 4; ++i)
        s += "char id=" + std::to_string(cjk[i]) + " x=" + std::to_string(i * 16) +
             " y=16 width=16 height=10 xoffset=2 yoffset=1 xadvance=20 page=0\n";
    s += "kernings count=1\nkerning first=65 second=86 amount=-3\n";
    return s;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    engine::makeDirectories(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << bytes;
}
