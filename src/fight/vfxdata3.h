#pragma once
#include "fight/sceneobj3.h"

class cAnimationCss;
class cGraphTexture;
struct sCssData;

// One effect kind: a sprite animation over the effect sheet, played once.
// Only the reference count and life cycle of the scene object are used. Owns
// `css` (freed by unload); the sheet texture belongs to the fight state.
class cVFXData3 : public cSceneObj3 {
public:
    cAnimationCss* css = nullptr;
    int framecount = 0;

    cVFXData3() = default;
    void unload() override;

protected:
    ~cVFXData3() override = default;
};

// The three effect kinds of a fight, in the order of the fight state's
// vfxdatas (0 hit spark, 1 blood, 2 explosion). The anchor offsets are given
// at half the sheet's scale; newvfxdata3 doubles them.
struct sVFXKind3 {
    const sCssData* table;
    int frames;
    int offx, offy;
};
constexpr int kVFXKinds3 = 3;
extern const sVFXKind3 vfxkinds3[kVFXKinds3];
// The sheet all three kinds are cut from (loaded without high density).
extern const char* const vfxsheetname3;

// A new kind with id -1 over sheet t (not referenced here): framecount =
// frames and a sprite animation of `frames` entries of table with anchor
// offsets offx * 2, offy * 2. Reference count 1.
cVFXData3* newvfxdata3(cGraphTexture* t, const sCssData* table, int frames, int offx, int offy);
