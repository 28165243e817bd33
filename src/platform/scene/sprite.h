#pragma once
#include <string>
#include "platform/scene/node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// One picture: a whole image file or a frame of a sheet. The content size
// is the frame's untrimmed size, so trimmed and rotated frames lay out like
// the original picture. Without a picture the sprite is empty and draws
// nothing.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Null clears the picture; the content size follows the frame.
    void setSpriteFrame(SpriteFrame* frame);
    // False (and nothing changes) when the cache has no such frame.
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* spriteFrame() const { return frame_; }
    Texture2D* texture() const;

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(const Affine& toWorld) override;

    // Whether sprites draw only the pieces of their pictures that hold
    // pixels (the default) or the whole rectangle. Both put the same
    // picture on the screen; the switch is there to compare them.
    static void setTrimming(bool on);
    static bool trimming();

protected:
    Sprite();
    ~Sprite() override;

private:
    struct Placement;
    SpriteFrame* frame_ = nullptr;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
