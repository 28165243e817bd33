#pragma once
#include "fight/field/sceneobj3.h"
#include "fight/field/vfxdata3.h"

// One effect instance: a camera-facing billboard that plays its kind's
// frames once, one per tick, and finishes when the frame counter reaches the
// kind's frame count. No body. The kind is borrowed from the field.
class cVFX3 : public cSceneObj3 {
public:
    static constexpr float kPixelSize = 0.020833334f;  // world size of a sheet pixel (1/48)

    int vframe = 0;
    float vscale = kPixelSize;
    cVFXData3* vdata = nullptr;

    cVFX3() = default;

    virtual void draw_bill(cGraph&) {}

    void load(cLoader&) override {}
    void unload() override {}
    void reset() override;
    int process(int tick) override;
    void draw(cGraph& g) override;

protected:
    ~cVFX3() override = default;
};

// Creates an effect of the field's kind `kind` (eVFXKind3) at p and adds it
// to the field. Returns it, or null when there is no field, no such kind or
// the effect list is full (nothing leaks).
cVFX3* spawnvfx3(cFightField3* field, int kind, const float (&p)[3]);
