#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include "platform/base/ref.h"
#include "platform/base/types.h"

namespace engine {

class Texture2D;
struct FramePieces;

// One picture on a sheet. The rect is in texture pixels, origin at the top
// left of the texture, with the picture's own (unrotated) width and height;
// a rotated frame is stored turned a quarter clockwise, so it covers
// rect.height x rect.width texels. The trimmed rect sits offset from the
// centre of the untrimmed original (y up).
class SpriteFrame : public Ref {
public:
    // Holds a reference to the texture; null texture gives an empty frame.
    static SpriteFrame* create(Texture2D* texture, Rect rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});

    Texture2D* texture() const { return texture_; }
    Rect rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return original_; }
    // The pieces of the rect that hold the picture (platform/gl/frame_pieces.h),
    // cut on the first call and kept; null for a rotated frame or when the
    // texture's coverage cannot be read (then the whole rect is drawn).
    const FramePieces* pieces();

protected:
    SpriteFrame() = default;
    ~SpriteFrame() override;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size original_;
    std::unique_ptr<FramePieces> pieces_;
    bool piecesCut_ = false;
};

// Frames by name, filled from texture-packer property lists.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Reads the sheet through FileUtils and loads its texture (the
    // metadata's file name next to the plist, else the plist name with
    // .png). False, with a log line and nothing added, when the file is
    // missing, is not a property list of frames or its texture fails.
    // Single frames that are unusable are skipped with a log line.
    // Loading the same file again adds nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given (its size bounds the frames).
    bool addSpriteFramesWithData(const uint8_t* data, size_t size, Texture2D* texture,
                                 const std::string& nameForLog = "plist");

    // Not retained for the caller: null when there is no such frame.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    size_t size() const { return frames_.size(); }
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame*> frames_;
    std::set<std::string> loadedFiles_;
};

}  // namespace engine
