#pragma once
#include <cstdint>
#include "core/gamestate.h"

class cAnimationCss;

// One silhouette of the backdrop, in virtual screen units.
struct sKestuShade {
    float x = 0, y = 0;  // where the frame's anchor sits
    float scale = 1;     // both axes
    float speed = 0;     // horizontal movement per tick, negative leftwards
    bool flip = false;   // drawn mirrored
    int32_t frame = 0;   // 0 .. kKestuFrameCount - 1
};

// The animated backdrop of the front-end screens: 25 dark, translucent hero
// silhouettes drifting sideways, smaller ones behind larger ones.
//
// Data contract: between load and unload `sheet` holds the silhouette
// texture (null after unload, or when the texture is missing: nothing
// draws then). Every shade's frame is a valid row of kKestuFrames.
class cStateBG : public cGameState {
public:
    static constexpr int kShades = 25;

    cAnimationCss* sheet = nullptr;
    sKestuShade shades[kShades];

    // Shared by every backdrop for the whole program, so that successive
    // screens keep cycling through poses and speeds instead of repeating.
    static int32_t framecounter;
    static int32_t speedcounter;

    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    int process(int ticks) override;
    // Expects the device in 2D mode.
    void draw(cGraph& g) override;
    // A new look and speed for one silhouette drawn at scale s * s.
    void randshade(sKestuShade& shade, float s);
    // The screen size to use while the container has no device (tests).
    void setscreen(float w, float h) {
        vwidth_ = w;
        vheight_ = h;
    }

protected:
    ~cStateBG() override = default;

private:
    // The scale factor of silhouette i: larger for later (front) ones.
    static float scalefor(int i) { return (5 + 0.5f * float(i)) * 0.1f; }
    void placey(sKestuShade& shade) const;
    float frameWidth(const sKestuShade& shade) const;

    cLoader* loader_ = nullptr;
    float vwidth_ = 0, vheight_ = 0;
};
