/*
 * Builds the property list as one string, top to bottom, and returns it without touching the disk.
 * Small helpers append to that string by reference, so the order of the calls is the order of the
 * output, and the opening and closing dict tags must be kept balanced by hand. Numbers travel as
 * brace-wrapped text inside string elements.
 */
#include "plist_writer.h"

namespace assetgen {

namespace {

// Frame names are file names, but a stray '&' or '<' would break the XML.
std::string escapeXml(const std::string& s) {
    std::string out;
    // A single pass over the input, so the ampersand of an inserted entity is not escaped again.
    for (char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

// Writes k unescaped, so a caller passing free text must escape it first.
void key(std::string& s, const char* indent, const char* k) { s += std::string(indent) + "<key>" + k + "</key>\n"; }

// Escapes v itself: pass raw text, or an ampersand would come out escaped twice.
void str(std::string& s, const char* indent, const char* k, const std::string& v) {
    key(s, indent, k);
    s += std::string(indent) + "<string>" + escapeXml(v) + "</string>\n";
}

}  // namespace

std::string writeSpritePlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int texWidth,
                             int texHeight) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n";
    key(s, "    ", "frames");
    s += "    <dict>\n";
    const char* in = "            ";
    for (const PlistFrame& f : frames) {
        // The frame name becomes a key, which gets no escaping on the way out.
        key(s, "        ", escapeXml(f.name).c_str());
        s += "        <dict>\n";
        // Nested braces: x=2, y=4, w=16, h=8 gives {{2,4},{16,8}}.
        str(s, in, "frame", "{" + pair(f.x, f.y) + "," + pair(f.w, f.h) + "}");
        str(s, in, "offset", "{0,0}");
        key(s, in, "rotated");
        s += std::string(in) + "<false/>\n";
        str(s, in, "sourceColorRect", "{{0,0}," + pair(f.w, f.h) + "}");
        str(s, in, "sourceSize", pair(f.w, f.h));
        s += "        </dict>\n";
    }
    s += "    </dict>\n";
    key(s, "    ", "metadata");
    s += "    <dict>\n";
    key(s, "        ", "format");
    s += "        <integer>2</integer>\n";
    str(s, "        ", "realTextureFileName", textureFileName);
    str(s, "        ", "size", pair(texWidth, texHeight));
    str(s, "        ", "textureFileName", textureFileName);
    s += "    </dict>\n"
         "</dict>\n"
         "</plist>\n";
    return s;
}

}  // namespace assetgen
