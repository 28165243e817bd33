#include "fighter_parts.h"

#include <algorithm>
#include <cmath>

#include "fighter_body.h"
#include "meshbuilder.h"

namespace assetgen {
namespace fighter {

// The attachments are modelled in the frames of the joints the fighter draws them at.
static_assert(kHead == ::kHeadJoint && kHandR == ::kRightHandJoint && kHandL == ::kLeftHandJoint,
              "attachment joints of the rig and the fighter definition differ");

namespace {

constexpr float kPi = 3.14159265f;

// Head sphere in the head joint's frame: the joint sits at the base of the skull.
constexpr float kHeadCz = 0.13f, kHeadRx = 0.13f, kHeadRy = 0.135f, kHeadRz = 0.15f;

// How finely the curved parts are cut: the far meshes, for fighters drawn small, go
// round a curve in two thirds of the steps (at least four around, three along) and
// leave out the small boxes of the fist.
struct Cut {
    bool far;
    int around(int n) const { return far ? std::max(4, n * 2 / 3) : n; }
    int along(int n) const { return far ? std::max(3, n * 2 / 3) : n; }
};

UvRect sw(Swatch s) {
    const auto& p = bodyLayout().swatch[s];
    // Sample well inside the swatch so mip levels do not mix in neighbours.
    return uvPixels(p.x0 + 6, p.y0 + 6, p.x1 - 6, p.y1 - 6, kBodyTexSize, kBodyTexSize);
}

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 crs(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dt(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A triangle facing away from `inside`.
void tri(MeshBuilder& m, Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const float uv[6]) {
    Vec3 n = crs(sub(b, a), sub(c, a));
    Vec3 mid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    int ia = m.addVertex(a, uv[0], uv[1]), ib = m.addVertex(b, uv[2], uv[3]), ic = m.addVertex(c, uv[4], uv[5]);
    if (dt(n, sub(mid, inside)) < 0) m.addTriangle(ia, ic, ib);
    else m.addTriangle(ia, ib, ic);
}

// A faceted ellipsoid whose front triangles show face `face` projected straight on
// (x across, z up) and the rest take the solid swatch `back`. `faceCos` is how far
// round the face reaches (the -Y component of the facet direction).
void faceBall(MeshBuilder& m, const Cut& cut, Vec3 c, float rx, float ry, float rz, int face, Swatch back,
              float faceCos = 0.45f, int fullslices = 12, int fullstacks = 8) {
    const int slices = cut.around(fullslices), stacks = cut.along(fullstacks);
    const Island& isl = bodyLayout().face[face < 0 ? 0 : face];
    UvRect s = sw(back);
    float su = (s.u0 + s.u1) * 0.5f, sv = (s.v0 + s.v1) * 0.5f;
    auto pt = [&](int i, int j) {
        float lat = kPi * 0.5f - kPi * float(i) / float(stacks);
        float lon = 2 * kPi * float(j) / float(slices) + kPi / float(slices);
        return Vec3{c.x + rx * std::cos(lat) * std::cos(lon), c.y + ry * std::cos(lat) * std::sin(lon),
                    c.z + rz * std::sin(lat)};
    };
    auto emit = [&](Vec3 a, Vec3 b, Vec3 d) {
        Vec3 mid{(a.x + b.x + d.x) / 3 - c.x, (a.y + b.y + d.y) / 3 - c.y, (a.z + b.z + d.z) / 3 - c.z};
        float l = std::sqrt(dt(mid, mid));
        float uv[6];
        if (face >= 0 && l > 0 && -mid.y / l > faceCos) {
            Vec3 v[3] = {a, b, d};
            for (int k = 0; k < 3; ++k) {
                float u = (v[k].x - (c.x - rx)) / (2 * rx);
                float z = v[k].z - c.z + kHeadCz;  // face rows are laid out for the standard head
                uv[k * 2] = isl.col(u) / kBodyTexSize;
                uv[k * 2 + 1] = isl.row(z) / kBodyTexSize;
            }
        } else {
            for (int k = 0; k < 3; ++k) uv[k * 2] = su, uv[k * 2 + 1] = sv;
        }
        tri(m, a, b, d, c, uv);
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            Vec3 a = pt(i, j), b = pt(i, j + 1), d = pt(i + 1, j + 1), e = pt(i + 1, j);
            if (i != 0) emit(a, b, d);
            if (i != stacks - 1) emit(a, d, e);
        }
}

void solidBall(MeshBuilder& m, const Cut& cut, Vec3 c, float rx, float ry, float rz, Swatch s, int slices = 10,
               int stacks = 6) {
    faceBall(m, cut, c, rx, ry, rz, -1, s, 2.0f, slices, stacks);
}

void box(MeshBuilder& m, Vec3 mn, Vec3 mx, Swatch s) { m.addBox(mn, mx, sw(s)); }

// A box turned by `xf` (rotation about its own centre, then placed).
void boxAt(MeshBuilder& m, const Xform& xf, Vec3 half, Swatch s) {
    m.setTransform(xf);
    m.addBox({-half.x, -half.y, -half.z}, half, sw(s));
    m.resetTransform();
}

Xform at(float x, float y, float z) { return Xform::translate(x, y, z); }

// Cylinder along the -Y axis (the fist's grip direction) from y0 down to y1.
void rodY(MeshBuilder& m, const Cut& cut, float x, float z, float y0, float y1, float r0, float r1, Swatch s) {
    // rotateX(+90deg) takes +Z to -Y.
    m.setTransform(at(x, 0, z) * Xform::rotateX(kPi / 2));
    m.addFrustum(0, 0, -y0, -y1, r0, r1, cut.around(8), sw(s), sw(s), sw(s));
    m.resetTransform();
}

void ears(MeshBuilder& m, const Cut& cut, Swatch outer, float spread, float height, float size, bool pointed) {
    for (int s = -1; s <= 1; s += 2) {
        Xform xf = at(spread * s, 0.01f, kHeadCz + height) * Xform::rotateY(-0.35f * s);
        m.setTransform(xf);
        if (pointed) m.addFrustum(0, 0, 0, size, size * 0.55f, 0.005f, 4, sw(outer), sw(outer), sw(outer), false, true);
        else m.addSphere({0, 0, 0}, size * 0.6f, size * 0.3f, size * 0.6f, cut.around(6), cut.along(4), sw(outer));
        m.resetTransform();
    }
}

void hairCap(MeshBuilder& m, const Cut& cut, Swatch s, float grow = 0.012f, float lowZ = 0.0f) {
    // A shell over the top and back of the skull: the face shows in front of it.
    MeshBuilder shell;
    faceBall(shell, cut, {0, 0.012f, kHeadCz + 0.01f + lowZ}, kHeadRx + grow, kHeadRy + grow, kHeadRz + grow * 0.6f, -1,
             s, 2.0f, 12, 7);
    // Keep only triangles above the brow or behind the ears.
    const auto& v = shell.vertices();
    const auto& ix = shell.indices();
    for (size_t t = 0; t + 2 < ix.size(); t += 3) {
        Vec3 a = v[ix[t]].p, b = v[ix[t + 1]].p, c = v[ix[t + 2]].p;
        float cz = (a.z + b.z + c.z) / 3, cy = (a.y + b.y + c.y) / 3;
        if (cz > kHeadCz + 0.07f || cy > 0.03f) {
            int ia = m.addVertex(a, v[ix[t]].u, v[ix[t]].v), ib = m.addVertex(b, v[ix[t + 1]].u, v[ix[t + 1]].v),
                ic = m.addVertex(c, v[ix[t + 2]].u, v[ix[t + 2]].v);
            m.addTriangle(ia, ib, ic);
        }
    }
}

void band(MeshBuilder& m, const Cut& cut, Swatch s, float z, float h, float grow = 0.014f) {
    m.addCylinder(0, 0, kHeadCz + z, kHeadCz + z + h, kHeadRx + grow, cut.around(12), sw(s), sw(s), sw(s), false,
                  false);
}

void standardHead(MeshBuilder& m, const Cut& cut, int face, Swatch back) {
    faceBall(m, cut, {0, 0, kHeadCz}, kHeadRx, kHeadRy, kHeadRz, face, back);
}

void buildHead(MeshBuilder& m, const Cut& c, int i) {
    switch (i) {
        case 0:  // plain helmet
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwPrimary, 0.03f);
            box(m, {-0.15f, -0.16f, kHeadCz + 0.07f}, {0.15f, -0.12f, kHeadCz + 0.09f}, kSwSecondary);
            break;
        case 1:  // tiger
            standardHead(m, c, kFaceTiger, kSwOrange);
            ears(m, c, kSwOrange, 0.1f, 0.12f, 0.07f, false);
            solidBall(m, c, {0, -0.125f, kHeadCz - 0.03f}, 0.06f, 0.03f, 0.045f, kSwWhite);
            break;
        case 2:  // tiger with headband
            standardHead(m, c, kFaceTiger, kSwOrange);
            ears(m, c, kSwOrange, 0.1f, 0.12f, 0.07f, false);
            band(m, c, kSwRed, 0.06f, 0.035f);
            break;
        case 3:  // short black hair
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwBlack);
            break;
        case 4:  // spiky blond hair
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwGold);
            for (int k = 0; k < 5; ++k) {
                float a = -0.9f + 0.45f * float(k);
                m.setTransform(at(0.1f * std::sin(a), 0.03f, kHeadCz + 0.11f) * Xform::rotateY(a * 0.8f) *
                               Xform::rotateX(0.4f));
                m.addFrustum(0, 0, 0, 0.12f, 0.04f, 0.004f, 4, sw(kSwGold), sw(kSwGold), sw(kSwGold), false, true);
                m.resetTransform();
            }
            break;
        case 5:  // cap
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwPrimary, 0.02f, 0.015f);
            box(m, {-0.1f, -0.25f, kHeadCz + 0.08f}, {0.1f, -0.1f, kHeadCz + 0.1f}, kSwPrimary);
            break;
        case 6:  // short brown hair
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwHair);
            box(m, {-0.11f, -0.14f, kHeadCz + 0.08f}, {0.06f, -0.08f, kHeadCz + 0.13f}, kSwHair);
            break;
        case 7:  // bald, white beard
            standardHead(m, c, kFaceHuman, kSwSkin);
            m.setTransform(at(0, -0.1f, kHeadCz - 0.1f) * Xform::rotateX(kPi));
            m.addFrustum(0, 0, -0.02f, 0.14f, 0.08f, 0.01f, c.around(6), sw(kSwWhite), sw(kSwWhite), sw(kSwWhite));
            m.resetTransform();
            break;
        case 8:  // red headband with its tails (as on the portrait; it reads against a white gi)
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwBlack);
            band(m, c, kSwRed, 0.075f, 0.035f, 0.02f);
            boxAt(m, at(0.0f, 0.17f, kHeadCz + 0.06f) * Xform::rotateX(0.7f), {0.02f, 0.008f, 0.07f}, kSwRed);
            boxAt(m, at(0.04f, 0.16f, kHeadCz + 0.05f) * Xform::rotateX(0.9f) * Xform::rotateY(0.3f),
                  {0.018f, 0.008f, 0.06f}, kSwRed);
            break;
        case 9:  // ball head
            faceBall(m, c, {0, 0, kHeadCz + 0.01f}, 0.16f, 0.16f, 0.16f, kFaceHuman, kSwOrange, 0.55f);
            band(m, c, kSwBlack, 0.005f, 0.012f, 0.035f);
            break;
        case 10:  // red mohawk
            standardHead(m, c, kFaceHuman, kSwSkin);
            box(m, {-0.02f, -0.1f, kHeadCz + 0.1f}, {0.02f, 0.13f, kHeadCz + 0.22f}, kSwRed);
            break;
        case 11:  // horned helmet
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwMetal, 0.03f);
            for (int s = -1; s <= 1; s += 2) {
                m.setTransform(at(0.13f * s, 0, kHeadCz + 0.1f) * Xform::rotateY(-0.7f * s));
                m.addFrustum(0, 0, 0, 0.14f, 0.035f, 0.005f, c.around(6), sw(kSwWhite), sw(kSwWhite), sw(kSwWhite),
                             false, true);
                m.resetTransform();
            }
            break;
        case 12:  // cat ears
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwPink, 0.015f);
            ears(m, c, kSwPink, 0.085f, 0.11f, 0.1f, true);
            break;
        case 13:  // robot
            box(m, {-0.13f, -0.13f, 0.0f}, {0.13f, 0.12f, 0.27f}, kSwMetal);
            faceBall(m, c, {0, -0.04f, kHeadCz}, 0.11f, 0.1f, 0.11f, kFaceRobot, kSwMetal, 0.6f);
            m.addCylinder(0.08f, 0.02f, 0.27f, 0.37f, 0.01f, 4, sw(kSwMetal), sw(kSwMetal), sw(kSwMetal));
            solidBall(m, c, {0.08f, 0.02f, 0.38f}, 0.025f, 0.025f, 0.025f, kSwCyan, 6, 4);
            break;
        case 14:  // hero mask: a red band over the eyes (as on the portrait), the eyes showing through
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwBlack, 0.015f);
            band(m, c, kSwRed, 0.0f, 0.055f, 0.012f);
            for (int s = -1; s <= 1; s += 2) {
                solidBall(m, c, {0.042f * float(s), -0.132f, kHeadCz + 0.027f}, 0.022f, 0.008f, 0.012f, kSwWhite, 8, 4);
                solidBall(m, c, {0.04f * float(s), -0.139f, kHeadCz + 0.027f}, 0.008f, 0.004f, 0.008f, kSwBlack, 6, 4);
            }
            break;
        case 15:  // afro
            standardHead(m, c, kFaceHuman, kSwSkin);
            solidBall(m, c, {0, 0.04f, kHeadCz + 0.08f}, 0.2f, 0.19f, 0.17f, kSwBlack, 10, 6);
            break;
        case 16:  // hood
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwBlack, 0.025f, -0.02f);
            band(m, c, kSwBlack, -0.02f, 0.07f, 0.02f);
            break;
        case 17:  // topknot
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwBlack);
            solidBall(m, c, {0, 0.04f, kHeadCz + 0.18f}, 0.04f, 0.07f, 0.035f, kSwBlack, 6, 4);
            break;
        case 18:  // ponytail
            standardHead(m, c, kFaceHuman, kSwSkin);
            hairCap(m, c, kSwHair);
            boxAt(m, at(0, 0.17f, kHeadCz - 0.02f) * Xform::rotateX(-0.3f), {0.03f, 0.025f, 0.1f}, kSwHair);
            break;
        case 19:  // tiger mask
            standardHead(m, c, kFaceTiger, kSwOrange);
            ears(m, c, kSwOrange, 0.1f, 0.12f, 0.075f, true);
            band(m, c, kSwBlack, 0.085f, 0.04f, 0.012f);
            break;
        case 20:  // big-eyed alien, a tall skull
            faceBall(m, c, {0, 0, kHeadCz + 0.03f}, 0.13f, 0.14f, 0.19f, kFaceAlien, kSwGreen, 0.4f);
            break;
        default: standardHead(m, c, kFaceHuman, kSwSkin);
    }
}

// The fist hangs from the wrist along -Z, knuckles down, thumb forward (-Y). Weapons
// are gripped across the fist along -Y.
constexpr float kFistZ = -0.068f;

void fist(MeshBuilder& m, const Cut& cut, bool left) {
    float s = left ? 1.0f : -1.0f;
    box(m, {-0.056f, -0.062f, -0.135f}, {0.056f, 0.055f, -0.005f}, kSwGlove);
    if (!cut.far) {
        // Knuckle ridge and thumb.
        box(m, {-0.05f, -0.058f, -0.15f}, {0.05f, 0.05f, -0.13f}, kSwGlove);
        box(m, {-0.02f * s - 0.025f, -0.085f, -0.1f}, {-0.02f * s + 0.025f, -0.055f, -0.05f}, kSwGlove);
    }
    // Cuff.
    m.addCylinder(0, 0, -0.01f, 0.03f, 0.05f, cut.around(8), sw(kSwSecondary), sw(kSwSecondary), sw(kSwSecondary));
}

void sword(MeshBuilder& m, bool katana) {
    float len = katana ? 0.82f : 0.7f;
    Swatch guard = katana ? kSwBlack : kSwGold;
    box(m, {-0.018f, -0.03f, kFistZ - 0.018f}, {0.018f, 0.1f, kFistZ + 0.018f}, katana ? kSwRed : kSwBrown);
    box(m, {-0.085f, -0.1f, kFistZ - 0.025f}, {0.085f, -0.075f, kFistZ + 0.025f}, guard);
    float w = katana ? 0.02f : 0.032f;
    box(m, {-w, -0.1f - len, kFistZ - 0.008f}, {w, -0.1f, kFistZ + 0.008f}, kSwMetal);
    m.setTransform(at(0, -0.1f - len, kFistZ) * Xform::rotateX(kPi / 2));
    m.addFrustum(0, 0, 0, 0.06f, w, 0.002f, 4, sw(kSwMetal), sw(kSwMetal), sw(kSwMetal), false, false);
    m.resetTransform();
}

// A pistol: the slide runs along the forearm over the thumb side with the muzzle past the
// knuckles (it points where the punch goes), the grip crosses the fist and shows at its
// little-finger side. A rod straight out of the knuckles read as a stick.
void gun(MeshBuilder& m) {
    box(m, {-0.024f, -0.125f, -0.31f}, {0.024f, -0.07f, -0.02f}, kSwMetal);
    box(m, {-0.012f, -0.11f, -0.322f}, {0.012f, -0.085f, -0.31f}, kSwBlack);  // muzzle
    box(m, {-0.02f, -0.07f, -0.12f}, {0.02f, 0.115f, -0.06f}, kSwBlack);      // grip
}

void buildHand(MeshBuilder& m, const Cut& c, bool left, int i) {
    fist(m, c, left);
    float out = left ? 1.0f : -1.0f;  // towards the outside of the arm
    if (left) {
        switch (i) {
            case 1: sword(m, false); break;
            case 2: sword(m, true); break;
            case 3:  // bat
                rodY(m, c, 0, kFistZ, 0.1f, -0.08f, 0.02f, 0.022f, kSwBlack);
                rodY(m, c, 0, kFistZ, -0.08f, -0.72f, 0.024f, 0.05f, kSwBrown);
                break;
            case 4: gun(m); break;
            case 5:  // hammer
                rodY(m, c, 0, kFistZ, 0.08f, -0.52f, 0.02f, 0.02f, kSwBrown);
                box(m, {-0.07f, -0.64f, kFistZ - 0.1f}, {0.07f, -0.5f, kFistZ + 0.1f}, kSwMetal);
                break;
            default: break;
        }
    } else {
        switch (i) {
            case 1: sword(m, false); break;
            case 2:  // shield on the outside of the forearm
                m.setTransform(at(0.09f * out, -0.02f, -0.02f) * Xform::rotateY(kPi / 2 * out));
                m.addCylinder(0, 0, -0.015f, 0.015f, 0.21f, c.around(12), sw(kSwGold), sw(kSwPrimary), sw(kSwMetal));
                m.addCylinder(0, 0, 0.015f, 0.03f, 0.08f, c.around(8), sw(kSwGold), sw(kSwGold), sw(kSwGold));
                m.resetTransform();
                break;
            case 3:  // axe
                rodY(m, c, 0, kFistZ, 0.08f, -0.6f, 0.02f, 0.02f, kSwBrown);
                box(m, {-0.012f, -0.6f, kFistZ - 0.02f}, {0.012f, -0.44f, kFistZ + 0.16f}, kSwMetal);
                break;
            case 4: gun(m); break;
            default: break;
        }
    }
}

}  // namespace

std::string headFixmesh(int index, BodyDetail detail) {
    MeshBuilder m;
    buildHead(m, Cut{detail == BodyDetail::kFar}, index);
    return m.toFixmesh();
}

std::string handFixmesh(bool left, int index, BodyDetail detail) {
    MeshBuilder m;
    buildHand(m, Cut{detail == BodyDetail::kFar}, left, index);
    return m.toFixmesh();
}

}  // namespace fighter
}  // namespace assetgen
