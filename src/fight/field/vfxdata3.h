#pragma once
#include "fight/field/sceneobj3.h"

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

// Effect kinds, the entries of the field's vfxdatas.
enum eVFXKind3 : int32_t { VFX_HIT = 0, VFX_BLOOD = 1, VFX_BOOM = 2, VFX_KINDS = 3 };

// The three effect kinds of a fight, in the order of eVFXKind3. The anchor
// offsets are given at half the sheet's scale; newvfxdata3 doubles them.
struct sVFXKind3 {
    const sCssData* table;
    int frames;
    int offx, offy;
};
extern const sVFXKind3 vfxkinds3[VFX_KINDS];
// The sheet all three kinds are cut from (loaded without high density).
extern const char* const vfxsheetname3;

// A new kind with id -1 over sheet t (not referenced here): framecount =
// frames and a sprite animation of `frames` entries of table with anchor
// offsets offx * 2, offy * 2. Reference count 1.
cVFXData3* newvfxdata3(cGraphTexture* t, const sCssData* table, int frames, int offx, int offy);
