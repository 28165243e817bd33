#pragma once
#include <string>
#include <vector>

// Property-list text in the layout texture packers write.
namespace sheet {

struct Frame {
    std::string name;
    std::string rect = {};                  // "{{x,y},{w,h}}"; empty leaves the key out
    std::string offset = {};                // "{x,y}"; empty leaves the key out
    std::string rotated = {};               // "<true/>", "<false/>", any element; empty leaves the key out
    std::string source = {};                // "{w,h}"; empty leaves the key out
    std::vector<std::string> aliases = {};  // written in the format-3 layout only
};

inline std::string plist(const std::vector<Frame>& frames, int format = 2, const std::string& texture = "") {
    bool v3 = format == 3;
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    auto str = [](const char* key, const std::string& v) {
        return "      <key>" + std::string(key) + "</key>\n      <string>" + v + "</string>\n";
    };
    for (const Frame& f : frames) {
        s += "    <key>" + f.name + "</key>\n    <dict>\n";
        if (v3) {
            s += "      <key>aliases</key>\n      <array>";
            for (const auto& a : f.aliases) s += "<string>" + a + "</string>";
            s += "</array>\n";
        }
        if (!f.offset.empty()) s += str(v3 ? "spriteOffset" : "offset", f.offset);
        if (!f.source.empty()) s += str(v3 ? "spriteSourceSize" : "sourceSize", f.source);
        if (!f.rect.empty()) s += str(v3 ? "textureRect" : "frame", f.rect);
        if (!f.rotated.empty())
            s += "      <key>" + std::string(v3 ? "textureRotated" : "rotated") + "</key>\n      " + f.rotated + "\n";
        s += "    </dict>\n";
    }
    s += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key>\n    <integer>" + std::to_string(format) +
         "</integer>\n";
    if (!texture.empty())
        s += "    <key>realTextureFileName</key>\n    <string>" + texture +
             "</string>\n    <key>textureFileName</key>\n    <string>" + texture + "</string>\n";
    s += "    <key>size</key>\n    <string>{32,32}</string>\n  </dict>\n</dict>\n</plist>\n";
    return s;
}

}  // namespace sheet
