/*
 * Turns texture-packer property lists into named frames. The bytes are parsed into plain
 * ParsedFrame records first, then each record is cut to the texture's size, made into a
 * SpriteFrame and stored under its name and aliases. Trouble with the sheet or its texture refuses
 * the whole load before a frame is added, while a bad single frame is logged and left out. The
 * cache holds one reference per name, and each frame holds one on its texture.
 */
#include "platform/scene/sprite_frame.h"
#include <pugixml.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "platform/files/file_utils.h"
#include "platform/gl/frame_pieces.h"
#include "platform/base/log.h"
#include "platform/gl/texture2d.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    if (texture) texture->retain();
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // Without a usable original size the frame counts as untrimmed.
    f->original_ = originalSize.width > 0 && originalSize.height > 0 ? originalSize : Size(rect.width, rect.height);
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

const FramePieces* SpriteFrame::pieces() {
    if (piecesCut_) return pieces_.get();
    // Set before the work, so a failed cut is remembered as null and not tried again on each draw.
    piecesCut_ = true;
    if (!texture_ || rotated_) return nullptr;  // rotated texels would need their own mapping
    // Rounded outwards to whole texels: x 10.5 with width 4 covers 10 up to 15.
    const TexelRect texels{int(std::floor(rect_.x)), int(std::floor(rect_.y)), int(std::ceil(rect_.x + rect_.width)),
                           int(std::ceil(rect_.y + rect_.height))};
    auto p = std::make_unique<FramePieces>();
    if (cutFramePieces(*texture_, texels, *p)) pieces_ = std::move(p);
    return pieces_.get();
}

namespace {

// What one <dict> of the "frames" dict says, before it meets the texture.
struct ParsedFrame {
    std::string name;
    std::vector<std::string> aliases;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // A plist dict is a flat run of key, value, key, value, so a value is found by its position
    // after the key. The first matching key wins.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.child_value(), name) == 0) {
            pugi::xml_node v = k.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            // Another key right here means that the wanted one has no value, and the result is an
            // empty node as for a missing key.
            return v && std::strcmp(v.name(), "key") != 0 ? v : pugi::xml_node();
        }
    return {};
}

// A small cursor over the "{{x,y},{w,h}}" strings texture packers write.
class Braces {
public:
    // Points into the caller's string without copying it, so that string must outlive the cursor.
    // Each reader moves past what it accepts, and chaining them with && stops at the first
    // mismatch.
    explicit Braces(const char* s) : p_(s) {}
    bool open() { return take('{'); }
    bool close() { return take('}'); }
    bool comma() { return take(','); }
    bool number(float& out) {
        skip();
        char* end = nullptr;
        double v = std::strtod(p_, &end);
        // Far beyond any texture: damage, not a position.
        if (end == p_ || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
        out = float(v);
        p_ = end;
        return true;
    }
    bool pair(float& a, float& b) { return open() && number(a) && comma() && number(b) && close(); }
    // Refuses trailing text, so "{1,2}x" is not taken for a point.
    bool atEnd() {
        skip();
        return *p_ == 0;
    }

private:
    void skip() {
        while (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r') ++p_;
    }
    bool take(char c) {
        skip();
        if (*p_ != c) return false;
        ++p_;
        return true;
    }
    const char* p_;
};

// On failure x may already be written; parseFrame then drops the whole record.
bool parsePoint(pugi::xml_node v, float& x, float& y) {
    if (!v || std::strcmp(v.name(), "string") != 0) return false;
    Braces b(v.child_value());
    return b.pair(x, y) && b.atEnd();
}

bool parseRect(pugi::xml_node v, Rect& r) {
    if (!v || std::strcmp(v.name(), "string") != 0) return false;
    Braces b(v.child_value());
    // For "{{2,4},{30,20}}" the outer brace opens, the first pair gives x 2 and y 4, the second
    // width 30 and height 20, and the last brace must end the string.
    return b.open() && b.pair(r.x, r.y) && b.comma() && b.pair(r.width, r.height) && b.close() && b.atEnd();
}

bool parseBool(pugi::xml_node v, bool& out) {
    if (!v) return false;
    if (std::strcmp(v.name(), "true") == 0) {
        out = true;
    } else if (std::strcmp(v.name(), "false") == 0) {
        out = false;
    } else if (std::strcmp(v.name(), "integer") == 0) {
        // Any number but 0 is true; text without digits reads as 0 and so gives false.
        out = std::strtol(v.child_value(), nullptr, 10) != 0;
    } else {
        return false;
    }
    return true;
}

// One frame in the key set of format 1/2 ("frame", "offset", "rotated",
// "sourceSize") or of format 3 ("textureRect", "spriteOffset",
// "textureRotated", "spriteSourceSize", "aliases"). Missing optional keys
// take their neutral value; a key that is present but unreadable refuses
// the frame, since guessing would draw the wrong pixels.
bool parseFrame(pugi::xml_node dict, ParsedFrame& f, std::string& why) {
    // The key set is chosen frame by frame from the keys present, not from the format number in
    // the metadata.
    bool v3 = bool(dictValue(dict, "textureRect"));
    const char* kRect = v3 ? "textureRect" : "frame";
    const char* kOffset = v3 ? "spriteOffset" : "offset";
    const char* kRotated = v3 ? "textureRotated" : "rotated";
    const char* kSource = v3 ? "spriteSourceSize" : "sourceSize";

    pugi::xml_node v = dictValue(dict, kRect);
    // The comma operator stores the reason and still returns false, here and in the checks below.
    if (!v) return why = "no frame rectangle", false;
    if (!parseRect(v, f.rect)) return why = std::string("bad ") + kRect + " \"" + v.child_value() + "\"", false;
    if (f.rect.width <= 0 || f.rect.height <= 0) return why = "empty frame rectangle", false;
    if ((v = dictValue(dict, kOffset)) && !parsePoint(v, f.offset.x, f.offset.y))
        return why = std::string("bad ") + kOffset, false;
    if ((v = dictValue(dict, kRotated)) && !parseBool(v, f.rotated)) return why = std::string("bad ") + kRotated, false;
    // The default for a sheet without a source size; a size of zero or less falls back to it too.
    f.original = {f.rect.width, f.rect.height};
    if ((v = dictValue(dict, kSource))) {
        if (!parsePoint(v, f.original.width, f.original.height)) return why = std::string("bad ") + kSource, false;
        if (f.original.width <= 0 || f.original.height <= 0) f.original = {f.rect.width, f.rect.height};
    }
    if (v3)
        if (pugi::xml_node a = dictValue(dict, "aliases"))
            for (pugi::xml_node s = a.child("string"); s; s = s.next_sibling("string"))
                if (*s.child_value()) f.aliases.emplace_back(s.child_value());
    return true;
}

// The whole sheet; false (with the reason) when it is no sheet at all.
bool parseSheet(const uint8_t* data, size_t size, std::vector<ParsedFrame>& frames, std::string& texture,
                std::string& why, const std::string& name) {
    // The document lives only in this call, so names are copied into strings before it goes.
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(data, size);
    if (!r) return why = std::string("not XML (") + r.description() + ")", false;
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) return why = "no <plist><dict>", false;
    pugi::xml_node list = dictValue(root, "frames");
    if (!list || std::strcmp(list.name(), "dict") != 0) return why = "no \"frames\" dict", false;

    if (pugi::xml_node meta = dictValue(root, "metadata")) {
        if (pugi::xml_node fmt = dictValue(meta, "format")) {
            long n = std::strtol(fmt.child_value(), nullptr, 10);
            // A missing format is accepted, but one without digits reads as 0 and is refused.
            if (n < 1 || n > 3) return why = "unsupported format " + std::to_string(n), false;
        }
        // The first name that is not empty wins, so the order of this list is the preference.
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            pugi::xml_node t = dictValue(meta, key);
            if (t && *t.child_value()) {
                texture = t.child_value();
                break;
            }
        }
    }

    // Each key names a frame and the element after it must be its dict. A failure fills bad and
    // falls through to the log line, and the loop goes on with the next key.
    for (pugi::xml_node k = list.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling();
        while (d && d.type() != pugi::node_element) d = d.next_sibling();
        ParsedFrame f;
        f.name = k.child_value();
        std::string bad;
        if (f.name.empty()) {
            bad = "frame without a name";
        } else if (!d || std::strcmp(d.name(), "dict") != 0) {
            bad = "no frame dict";
        } else if (parseFrame(d, f, bad)) {
            frames.push_back(std::move(f));
            continue;
        }
        logError("sprite sheet %s: frame \"%s\" skipped: %s", name.c_str(), k.child_value(), bad.c_str());
    }
    // True even if no frame was usable: the sheet itself was readable.
    return true;
}

// Cuts a frame down to the texture. The offset moves with the centre of
// what is left, so the remaining pixels stay where the sheet put them.
bool clampToTexture(ParsedFrame& f, const Texture2D& tex, const std::string& name) {
    Rect& r = f.rect;
    // The rect keeps the picture's own width and height, so a rotated 30 x 20 frame covers 20
    // texels across and 30 down.
    float tw = f.rotated ? r.height : r.width, th = f.rotated ? r.width : r.height;  // texels covered
    float x0 = std::max(r.x, 0.f), y0 = std::max(r.y, 0.f);
    float x1 = std::min(r.x + tw, float(tex.width)), y1 = std::min(r.y + th, float(tex.height));
    if (x1 <= x0 || y1 <= y0) {
        logError("sprite sheet %s: frame \"%s\" skipped: outside the %dx%d texture", name.c_str(), f.name.c_str(),
                 tex.width, tex.height);
        return false;
    }
    // Texels lost on each side of the stored area, in texture directions, with y down.
    float cutL = x0 - r.x, cutR = r.x + tw - x1, cutT = y0 - r.y, cutB = r.y + th - y1;
    if (cutL == 0 && cutR == 0 && cutT == 0 && cutB == 0) return true;
    logError("sprite sheet %s: frame \"%s\" clamped to the %dx%d texture", name.c_str(), f.name.c_str(), tex.width,
             tex.height);
    if (f.rotated) {
        // Stored a quarter turn clockwise: texture x runs up the picture,
        // texture y runs to its right.
        f.offset.x += (cutT - cutB) / 2;
        // Losing texels at low x cuts the picture's bottom, so the centre of the rest moves up.
        f.offset.y += (cutL - cutR) / 2;
        // Back to the picture's own orientation: its width is the count of texture rows, its
        // height that of columns.
        r = {x0, y0, y1 - y0, x1 - x0};
    } else {
        // With x -4 and width 20, cutL is 4, so 16 texels remain and their centre lies 2 further
        // right. For y the signs turn, as texture rows run down and the offset runs up.
        f.offset.x += (cutL - cutR) / 2;
        f.offset.y += (cutB - cutT) / 2;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

void addFrames(SpriteFrameCache& cache, std::vector<ParsedFrame>& frames, Texture2D* tex, const std::string& name) {
    for (ParsedFrame& f : frames) {
        if (!clampToTexture(f, *tex, name)) continue;
        // The original size is passed on uncut, so a clamped frame still takes up its full space
        // in a layout.
        SpriteFrame* sf = SpriteFrame::create(tex, f.rect, f.rotated, f.offset, f.original);
        cache.addSpriteFrame(sf, f.name);
        // Aliases share the one frame object, and the cache retains it once for each name.
        for (const std::string& a : f.aliases) cache.addSpriteFrame(sf, a);
    }
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache c;
    return c;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Keyed by the path as given, so another spelling of the same path is read again.
    if (loadedFiles_.count(plist)) return true;
    std::vector<uint8_t> bytes;
    if (!FileUtils::instance().getData(plist, bytes)) {
        logError("sprite sheet %s: file not found", plist.c_str());
        return false;
    }
    std::vector<ParsedFrame> frames;
    std::string texName, why;
    if (!parseSheet(bytes.data(), bytes.size(), frames, texName, why, plist)) {
        logError("sprite sheet %s refused: %s", plist.c_str(), why.c_str());
        return false;
    }
    // The folder keeps its slash, so "ui/menu.plist" gives "ui/" and a texture name can be
    // appended directly.
    size_t slash = plist.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : plist.substr(0, slash + 1);
    std::string texPath;
    if (texName.empty()) {
        size_t dot = plist.find_last_of('.');
        // A dot counts only after the last slash: "a.b/menu" has no extension and becomes
        // "a.b/menu.png".
        bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        texPath = (hasExt ? plist.substr(0, dot) : plist) + ".png";
    } else {
        // Sheets name their texture relative to themselves.
        texPath = texName[0] != '/' && FileUtils::instance().isFileExist(dir + texName) ? dir + texName : texName;
    }
    // Loaded before any frame is added, because the frames are cut to its size and a failure must
    // leave the cache as it was.
    Texture2D* tex = TextureCache::instance().addImage(texPath);
    if (!tex) {
        logError("sprite sheet %s refused: texture %s cannot be loaded", plist.c_str(), texPath.c_str());
        return false;
    }
    addFrames(*this, frames, tex, plist);
    // Recorded only on success, so a failed sheet can be tried again later.
    loadedFiles_.insert(plist);
    return true;
}

// The texture name in the sheet is ignored here. The call is not remembered either, so repeating
// it parses again and replaces the frames of the same names.
bool SpriteFrameCache::addSpriteFramesWithData(const uint8_t* data, size_t size, Texture2D* texture,
                                               const std::string& nameForLog) {
    std::vector<ParsedFrame> frames;
    std::string texName, why;
    if (!texture) {
        logError("sprite sheet %s refused: no texture", nameForLog.c_str());
        return false;
    }
    if (!data || !parseSheet(data, size, frames, texName, why, nameForLog)) {
        logError("sprite sheet %s refused: %s", nameForLog.c_str(), data ? why.c_str() : "no data");
        return false;
    }
    addFrames(*this, frames, texture, nameForLog);
    return true;
}

// The caller must retain the frame to keep it past a replacement or removeSpriteFrames.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, since both may be the same frame. A replaced
    // frame lives on while others hold it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, f] : frames_) f->release();
    frames_.clear();
    // Must be emptied with the frames, or loading a sheet again would report success and add
    // nothing.
    loadedFiles_.clear();
}

}  // namespace engine
