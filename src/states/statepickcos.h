#pragma once
#include <cstdint>
#include "core/gamestate.h"
#include "engine3d/eul3.h"
#include "engine3d/g3cam.h"

class cActorData3;
class cG3ModelSkeleton;
class cG3ModelSkin;
class cStateBG;

// The screen behind the costume menu: over the silhouette backdrop, the hero
// in the selected costume playing his idle loop on a view that turns by
// itself. A horizontal drag turns the view with the finger and leaves it
// turning on that way; a vertical drag tilts it between nearly straight down
// and nearly straight up.
//
// Data contract: `hero` is borrowed (the game's definition unless one was
// given at construction) and outlives the state; `skeleton` and `skin` are
// owned from load to unload and exist only when the hero has a skeleton and
// a skin; `background` is owned from load to unload. Without a hero only the
// backdrop is drawn. `ticks` counts every tick processed since construction.
class cStatePickCos : public cGameState {
public:
    static constexpr float kSpinPerTick = 0.018325957f;  // 1.05 degrees
    static constexpr float kTiltMin = -3.0892327f;       // -177 degrees
    static constexpr float kTiltMax = -0.05235988f;      // -3 degrees
    static constexpr float kDragRate = 0.01f;            // radians per screen unit
    // The picture of the hero is drawn a little smaller and this fraction of
    // the screen's height higher, so that over a whole turn his feet stand
    // clear of the costume details the menu shows under him and his head
    // stays under the menu's title.
    static constexpr float kPictureScale = 0.9f;
    static constexpr float kLift = 0.14f;

    explicit cStatePickCos(cActorData3* hero = nullptr) : hero(hero) {}

    cStateBG* background = nullptr;
    float spin = 1;  // +1 or -1
    eul3 placerot;
    float placepos[3] = {0, 0, 0};
    cActorData3* hero = nullptr;
    cG3ModelSkeleton* skeleton = nullptr;
    cG3ModelSkin* skin = nullptr;
    cG3Cam cam;
    bool dragging = false;
    int32_t lastx = 0, lasty = 0;
    int32_t ticks = 0;

    using cGameState::OnKeyEvent;
    bool OnKeyEvent(const SEvent&) override { return true; }
    bool OnTouchEvent(const SEvent& e) override;
    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    int process(int ticks) override;
    void draw(cGraph& g) override;
    // The screen size to use while the container has no device (tests).
    void setscreen(float w, float h);
    // The idle frame shown at the current tick (-1 without a stand state).
    int standframe() const;
    // The screen box of the hero's body as last skinned, as fractions of the
    // screen's width and height from its top left: left, top, right, bottom.
    // False without a hero.
    bool herobox(float (&box)[4]) const;

protected:
    ~cStatePickCos() override = default;

private:
    void drawhero(cGraph& g);
    // The projection (lifted by kLift), view and placement of the hero.
    void heromatrices(float (&proj)[16], float (&view)[16], float (&place)[16]) const;
    void screensize(float& w, float& h) const;
    float vwidth_ = 0, vheight_ = 0;
};
