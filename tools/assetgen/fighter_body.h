#pragma once
// The fighter's skinned body: a low-poly mesh of tubes around the skeleton of
// fighter_rig.h, smoothly weighted, on one UV layout shared by every outfit texture.
#include <string>
#include <vector>

#include "fighter_rig.h"

namespace assetgen {
namespace fighter {

// One UV island in texture pixels (the body textures are kBodyTexSize square). The
// island's rows run from `top` (at row y0) to `bottom` (at row y1) of the body
// coordinate the island is laid out along (height z for torso, limbs and neck;
// y from heel to toe for the feet). Columns run around the part (see body.cpp).
struct Island {
    float x0, y0, x1, y1;
    float top, bottom;
    float row(float t) const { return y0 + (top - t) / (top - bottom) * (y1 - y0); }
    float col(float u) const { return x0 + u * (x1 - x0); }
};

constexpr int kBodyTexSize = 512;

enum FaceKind { kFaceHuman = 0, kFaceTiger, kFaceRobot, kFaceAlien };
// Flat colours every outfit texture carries at the same place. The first ones are
// fixed materials; kSwPrimary, kSwSecondary and kSwGlove follow the outfit.
enum Swatch {
    kSwSkin = 0,
    kSwWhite,
    kSwBlack,
    kSwPrimary,
    kSwSecondary,
    kSwMetal,
    kSwRed,
    kSwCyan,
    kSwGreen,
    kSwOrange,
    kSwBrown,
    kSwGold,
    kSwGlove,
    kSwHair,
    kSwPink,
    kSwCount
};

struct BodyLayout {
    // Torso front columns go from the fighter's right side (u 0) across the belly to
    // its left side (u 1); the back from its left side across the spine to its right.
    Island torsoFront, torsoBack, neck;
    // Limbs and feet wrap once around: u 0.5 is the front (the top for feet), u 0 and
    // 1 meet at the back (the sole for feet); u 0.25 is the part's -X side.
    Island armR, armL, legR, legL, footR, footL;
    // Faces for the head attachments, the same in every outfit texture (rows and
    // columns cover the face's height z and width x around the head's own centre).
    Island face[4];  // kFaceHuman, kFaceTiger, kFaceRobot, kFaceAlien
    // Solid colour swatches for attachments; see Swatch.
    struct Px {
        float x0, y0, x1, y1;
    } swatch[kSwCount];
};
const BodyLayout& bodyLayout();

struct SkinVertex {
    V3 p;
    float u = 0, v = 0;  // 0..1, v downwards
    int count = 0;
    int joint[4] = {0, 0, 0, 0};
    float bias[4] = {0, 0, 0, 0};
};

struct SkinnedMesh {
    std::vector<SkinVertex> verts;
    std::vector<int> tris;  // counter-clockwise seen from outside
};

// kFull is the body seen close; kFar the same body cut coarser for fighters drawn
// small: fewer sides around each tube and the rings within a bone left out, on the
// same skeleton, weights and UV layout, so every outfit texture fits both.
enum class BodyDetail { kFull, kFar };
SkinnedMesh buildBody(BodyDetail detail = BodyDetail::kFull);
// The MD5 mesh text (version 10): the bind skeleton and the body mesh, triangles
// written in the reversed order the game's reader turns back.
std::string bodyMd5Mesh(const SkinnedMesh& m, const std::string& shader);

}  // namespace fighter
}  // namespace assetgen
