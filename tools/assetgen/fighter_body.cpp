/*
 * Builds the fighter's body from separate tubes that are not welded to each other, and writes it
 * as MD5 mesh text. Each part lists rings along the skeleton with radii, joint weights and a body
 * coordinate; the builder joins neighbouring rings with triangles, closes ends with fans and
 * appends all of it to one mesh. Ring coordinates pick rows in the part's texture island, so ring
 * positions and island ranges have to change together. The text writer stores vertices relative to
 * the bind joints, so it needs the skeleton the mesh was built around.
 */
#include "fighter_body.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace assetgen {
namespace fighter {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const BodyLayout& bodyLayout() {
    // 512 x 512 with at least 16 px between islands so mip levels down to 32 px keep
    // the islands apart. Heights match the ring heights of buildBody.
    static const BodyLayout L = [] {
        BodyLayout b{};
        // Each entry is a pixel rectangle followed by the body coordinates of its first and last
        // row. Height 1.40 lands on row 8 + 0.09 / 0.69 * 224, about 37; a ring outside 1.49..0.80
        // would fall off the island.
        b.torsoFront = {8, 8, 184, 232, 1.49f, 0.80f};
        b.torsoBack = {200, 8, 376, 232, 1.49f, 0.80f};
        b.neck = {392, 8, 440, 64, 1.60f, 1.43f};
        b.armR = {8, 248, 88, 488, 1.47f, 0.86f};
        b.armL = {104, 248, 184, 488, 1.47f, 0.86f};
        b.legR = {200, 248, 296, 488, 0.94f, 0.10f};
        b.legL = {312, 248, 408, 488, 0.94f, 0.10f};
        b.footR = {424, 216, 504, 280, 0.07f, -0.24f};
        b.footL = {424, 296, 504, 360, 0.07f, -0.24f};
        // Faces: rows are head-local heights, centred on the head sphere (see parts).
        b.face[kFaceHuman] = {392, 80, 448, 136, 0.28f, 0.0f};
        b.face[kFaceTiger] = {448, 80, 504, 136, 0.28f, 0.0f};
        b.face[kFaceRobot] = {392, 144, 448, 200, 0.28f, 0.0f};
        b.face[kFaceAlien] = {448, 144, 504, 200, 0.28f, 0.0f};
        // 24 px swatches, 4 px apart: three columns under the feet, two beside the neck.
        for (int i = 0; i < kSwCount; ++i) {
            // The enum value decides the place: swatch 11 starts at (480, 460), swatch 14 at (456,
            // 36). Inserting an entry in Swatch moves those after it.
            float x, y;
            if (i < 12) {
                x = 424.0f + 28.0f * float(i % 3);
                y = 376.0f + 28.0f * float(i / 3);
            } else {
                x = 456.0f + 28.0f * float((i - 12) % 2);
                y = 8.0f + 28.0f * float((i - 12) / 2);
            }
            b.swatch[i] = {x, y, x + 24, y + 24};
        }
        return b;
    }();
    return L;
}

namespace {

constexpr float kPi = 3.14159265f;

struct Weights {
    int n = 0;
    int j[4] = {0, 0, 0, 0};
    float b[4] = {0, 0, 0, 0};
};
// Skips negative joints and non-positive weights and scales the rest to sum to 1, so W(kChest)
// gives a single weight of 1. Skinning adds up weighted joint positions, so a smaller sum would
// pull the vertex towards the origin. Repeated joints are not merged.
Weights W(int j0, float b0 = 1, int j1 = -1, float b1 = 0, int j2 = -1, float b2 = 0) {
    Weights w;
    int js[3] = {j0, j1, j2};
    float bs[3] = {b0, b1, b2};
    float sum = 0;
    for (int i = 0; i < 3; ++i)
        if (js[i] >= 0 && bs[i] > 0) sum += bs[i];
    for (int i = 0; i < 3; ++i) {
        if (js[i] < 0 || bs[i] <= 0) continue;
        w.j[w.n] = js[i];
        w.b[w.n] = bs[i] / sum;
        ++w.n;
    }
    return w;
}

struct Ring {
    V3 c;
    float rf, rs;  // radius towards the front and towards the side
    float t;       // body coordinate of the island rows
    Weights w;
    bool fine = false;  // left out of the far mesh
};

struct Tube {
    std::vector<Ring> rings;
    V3 front;        // reference front direction of the cross-sections
    float exponent;  // < 1 makes the section boxier
};

float shape(float x, float p) { return x < 0 ? -std::pow(-x, p) : std::pow(x, p); }

// How finely the tubes are cut: sides per half of the torso, sides around the neck,
// limbs and feet, and whether the rings marked fine are kept.
struct Cut {
    int torso, round;
    bool fine;
};
Cut cutOf(BodyDetail d) { return d == BodyDetail::kFull ? Cut{6, 8, true} : Cut{4, 6, false}; }

class Builder {
public:
    Builder(SkinnedMesh& m, BodyDetail d) : cut(cutOf(d)), m_(m) {}
    const Cut cut;

    // Takes u and v in texture pixels and stores them as 0..1, so 256 becomes 0.5. Equal positions
    // are not merged; each call appends a vertex and returns its number.
    int vertex(V3 p, float u, float v, const Weights& w) {
        SkinVertex sv;
        sv.p = p;
        sv.u = u / kBodyTexSize;
        sv.v = v / kBodyTexSize;
        sv.count = w.n;
        for (int i = 0; i < w.n; ++i) {
            sv.joint[i] = w.j[i];
            sv.bias[i] = w.b[i];
        }
        m_.verts.push_back(sv);
        return int(m_.verts.size()) - 1;
    }

    // Adds a triangle facing away from `inside`.
    void tri(int a, int b, int c, V3 inside) {
        // The winding comes from the geometry, so callers may give the corners in any order. If
        // the normal points towards `inside`, swapping b and c turns it. A reference point on the
        // outer side would flip the face.
        V3 pa = m_.verts[a].p, pb = m_.verts[b].p, pc = m_.verts[c].p;
        V3 n = cross(pb - pa, pc - pa);
        V3 mid = (pa + pb + pc) * (1.0f / 3.0f);
        if (dot(n, mid - inside) < 0) std::swap(b, c);
        m_.tris.push_back(a);
        m_.tris.push_back(b);
        m_.tris.push_back(c);
    }

    // A band of the tube from angle a0 to a1 (0 = front, +pi/2 = the +X-ward side),
    // columns u0..u1 of the island. Returns the vertex numbers per ring.
    std::vector<std::vector<int>> band(const Tube& t, const Island& isl, float a0, float a1, int segs, float u0,
                                       float u1) {
        std::vector<const Ring*> rings;
        for (const Ring& r : t.rings)
            if (cut.fine || !r.fine) rings.push_back(&r);
        std::vector<std::vector<int>> out;
        size_t n = rings.size();
        for (size_t k = 0; k < n; ++k) {
            const Ring& r = *rings[k];
            // Direction along the tube, from the ring before to the ring after; the end rings use
            // their single neighbour. At least two rings must be kept in either cut, or this would
            // be a zero vector.
            V3 axis = normalized(rings[k + 1 < n ? k + 1 : k]->c - rings[k > 0 ? k - 1 : k]->c);
            V3 f = normalized(t.front - axis * dot(t.front, axis));
            // For rings listed downwards, axis (0, 0, -1) and front (0, -1, 0) give (1, 0, 0). The
            // order of the rings thus decides on which side positive angles lie.
            V3 s = cross(f, axis);
            std::vector<int> ids;
            // One more column than segments: on a full wrap the first and last vertex share a
            // position but carry u0 and u1, so the last side does not run back across the whole
            // island.
            for (int i = 0; i <= segs; ++i) {
                float a = a0 + (a1 - a0) * float(i) / float(segs);
                V3 p = r.c + s * (r.rs * shape(std::sin(a), t.exponent)) + f * (r.rf * shape(std::cos(a), t.exponent));
                float u = u0 + (u1 - u0) * float(i) / float(segs);
                ids.push_back(vertex(p, isl.col(u), isl.row(r.t), r.w));
            }
            out.push_back(ids);
        }
        for (size_t k = 0; k + 1 < n; ++k) {
            // The midpoint of the two ring centres lies within the tube, which tri() needs to
            // orient both halves of each quad.
            V3 inside = (rings[k]->c + rings[k + 1]->c) * 0.5f;
            for (int i = 0; i < segs; ++i) {
                int a = out[k][i], b = out[k][i + 1], c = out[k + 1][i + 1], d = out[k + 1][i];
                tri(a, d, c, inside);
                tri(a, c, b, inside);
            }
        }
        return out;
    }

    // Closes a ring with a fan to `tip`, facing away from `inside`.
    void cap(const std::vector<int>& ring, V3 tip, float u, float v, const Weights& w, V3 inside) {
        int c = vertex(tip, u, v, w);
        for (size_t i = 0; i + 1 < ring.size(); ++i) tri(c, ring[i], ring[i + 1], inside);
    }

private:
    SkinnedMesh& m_;
};

// One tube is cut into a front and a back band, each on its own island. Both make their own
// vertices along the sides, since a vertex holds only one texture position. Rings run downwards,
// so front() of a band is its upper rim and back() its lower one.
void addTorso(Builder& b) {
    const BodyLayout& L = bodyLayout();
    Tube t;
    t.front = {0, -1, 0};
    t.exponent = 0.8f;
    // z, half depth, half width, weights: hips, waist, chest, shoulders.
    t.rings = std::vector<Ring>{
        {{0, 0, 1.47f}, 0.09f, 0.16f, 1.47f, W(kChest, 0.8f, kNeck, 0.2f)},
        {{0, 0.005f, 1.40f}, 0.125f, 0.235f, 1.40f, W(kChest)},
        {{0, -0.01f, 1.28f}, 0.135f, 0.215f, 1.28f, W(kChest), true},
        {{0, 0, 1.16f}, 0.115f, 0.17f, 1.16f, W(kSpine, 0.6f, kChest, 0.4f)},
        {{0, 0, 1.06f}, 0.105f, 0.155f, 1.06f, W(kPelvis, 0.5f, kSpine, 0.5f)},
        {{0, 0.01f, 0.96f}, 0.12f, 0.18f, 0.96f, W(kPelvis), true},
        {{0, 0.01f, 0.86f}, 0.115f, 0.175f, 0.86f, W(kPelvis)},
        {{0, 0.01f, 0.81f}, 0.07f, 0.09f, 0.81f, W(kPelvis)},
    };
    auto front = b.band(t, L.torsoFront, -kPi / 2, kPi / 2, b.cut.torso, 0, 1);
    auto back = b.band(t, L.torsoBack, kPi / 2, 3 * kPi / 2, b.cut.torso, 0, 1);
    V3 inTop{0, 0, 1.40f}, inBottom{0, 0, 0.86f};
    Weights wt = W(kChest, 0.6f, kNeck, 0.4f);
    b.cap(front.front(), {0, 0, 1.49f}, L.torsoFront.col(0.5f), L.torsoFront.row(1.49f), wt, inTop);
    b.cap(back.front(), {0, 0, 1.49f}, L.torsoBack.col(0.5f), L.torsoBack.row(1.49f), wt, inTop);
    b.cap(front.back(), {0, 0.01f, 0.80f}, L.torsoFront.col(0.5f), L.torsoFront.row(0.80f), W(kPelvis), inBottom);
    b.cap(back.back(), {0, 0.01f, 0.80f}, L.torsoBack.col(0.5f), L.torsoBack.row(0.80f), W(kPelvis), inBottom);
}

// Rings run upwards here, so back() is the top rim and gets the cap. The lower end stays open at
// 1.43, within the torso, whose upper ring is at 1.47.
void addNeck(Builder& b) {
    const BodyLayout& L = bodyLayout();
    Tube t;
    t.front = {0, -1, 0};
    t.exponent = 1.0f;
    t.rings = std::vector<Ring>{
        {{0, 0.005f, 1.43f}, 0.062f, 0.068f, 1.43f, W(kChest, 0.7f, kNeck, 0.3f)},
        {{0, 0.005f, 1.52f}, 0.055f, 0.06f, 1.52f, W(kNeck, 0.6f, kHead, 0.4f)},
        {{0, 0.005f, 1.59f}, 0.05f, 0.055f, 1.59f, W(kHead)},
    };
    auto r = b.band(t, L.neck, -kPi, kPi, b.cut.round, 0, 1);
    b.cap(r.back(), {0, 0.005f, 1.60f}, L.neck.col(0.5f), L.neck.row(1.60f), W(kHead), {0, 0, 1.52f});
}

// The tube has no caps; its lower ring at 0.10 ends within the boot, whose top is at about 0.13.
// At the knee the shin's share goes 0, 0.25, 0.55, 1 from height 0.66 to 0.41. The far mesh drops
// the fine rings but keeps the mixed one at 0.48, so the knee can still bend.
void addLeg(Builder& b, bool right) {
    const BodyLayout& L = bodyLayout();
    float x = right ? -0.11f : 0.11f;
    int th = right ? kThighR : kThighL, sh = right ? kShinR : kShinL, ft = right ? kFootR : kFootL;
    Tube t;
    t.front = {0, -1, 0};
    t.exponent = 1.0f;
    auto ring = [&](float z, float rf, float rs, Weights w, float dy = 0, bool fine = false) {
        return Ring{{x, dy, z}, rf, rs, z, w, fine};
    };
    t.rings = std::vector<Ring>{
        ring(0.94f, 0.095f, 0.095f, W(kPelvis, 0.6f, th, 0.4f), 0.005f),
        ring(0.82f, 0.092f, 0.09f, W(th, 0.85f, kPelvis, 0.15f), 0.005f, true),
        ring(0.66f, 0.08f, 0.078f, W(th)),
        ring(0.54f, 0.068f, 0.066f, W(th, 0.75f, sh, 0.25f), 0, true),
        ring(0.48f, 0.066f, 0.064f, W(th, 0.45f, sh, 0.55f)),
        ring(0.41f, 0.068f, 0.066f, W(sh), 0.005f, true),
        ring(0.29f, 0.064f, 0.06f, W(sh), 0.008f),
        ring(0.16f, 0.048f, 0.048f, W(sh, 0.85f, ft, 0.15f), 0, true),
        ring(0.10f, 0.046f, 0.046f, W(sh, 0.5f, ft, 0.5f)),
    };
    b.band(t, right ? L.legR : L.legL, -kPi, kPi, b.cut.round, 0, 1);
}

// The tube lies along y from heel to toe. Centre height minus half height gives the sole: 0.065 -
// 0.055 = 0.01 at the heel, 0.07 - 0.07 = 0 at the instep. Changing one without the other lifts or
// sinks the boot.
void addFoot(Builder& b, bool right) {
    const BodyLayout& L = bodyLayout();
    float x = right ? -0.11f : 0.11f;
    int ft = right ? kFootR : kFootL;
    Tube t;
    t.front = {0, 0, 1};  // the cross-section's "front" is the top of the foot
    t.exponent = 0.55f;
    auto ring = [&](float y, float zc, float hh, float hw, bool fine = false) {
        return Ring{{x, y, zc}, hh, hw, y, W(ft), fine};
    };
    // Big, slightly rounded boots: heel, instep, ball, toe.
    t.rings = std::vector<Ring>{
        ring(0.06f, 0.065f, 0.055f, 0.048f),   ring(0.025f, 0.07f, 0.07f, 0.062f, true),
        ring(-0.07f, 0.062f, 0.062f, 0.072f),  ring(-0.17f, 0.046f, 0.046f, 0.074f),
        ring(-0.225f, 0.036f, 0.034f, 0.058f),
    };
    const Island& isl = right ? L.footR : L.footL;
    auto r = b.band(t, isl, -kPi, kPi, b.cut.round, 0, 1);
    b.cap(r.front(), {x, 0.075f, 0.06f}, isl.col(0.5f), isl.row(0.07f), W(ft), {x, 0.0f, 0.06f});
    b.cap(r.back(), {x, -0.24f, 0.032f}, isl.col(0.5f), isl.row(-0.24f), W(ft), {x, -0.15f, 0.04f});
}

// Ring centres come from the bind joints, so the mesh follows a change of the skeleton's arms.
// Rows use each ring's height, which works only while the bind arms hang down within the island's
// 1.47..0.86.
void addArm(Builder& b, bool right) {
    const BodyLayout& L = bodyLayout();
    const auto& J = joints();
    int ua = right ? kUpperArmR : kUpperArmL, fa = right ? kForearmR : kForearmL, hd = right ? kHandR : kHandL;
    V3 sh = J[ua].bind, el = J[fa].bind, wr = J[hd].bind;
    Tube t;
    t.front = {0, -1, 0};
    t.exponent = 1.0f;
    auto at = [&](V3 a, V3 c, float s) { return lerp(a, c, s); };
    auto ring = [&](V3 c, float r, Weights w, bool fine = false) { return Ring{c, r, r * 1.05f, c.z, w, fine}; };
    V3 top = sh + V3{0, 0, 0.05f};
    t.rings = std::vector<Ring>{
        ring(top, 0.06f, W(kChest, 0.4f, ua, 0.6f)),
        ring(sh, 0.078f, W(ua, 0.8f, kChest, 0.2f)),
        ring(at(sh, el, 0.5f), 0.07f, W(ua), true),
        ring(at(sh, el, 0.82f), 0.06f, W(ua, 0.7f, fa, 0.3f), true),
        ring(el, 0.057f, W(ua, 0.45f, fa, 0.55f)),
        ring(at(el, wr, 0.2f), 0.062f, W(fa), true),
        ring(at(el, wr, 0.55f), 0.056f, W(fa)),
        ring(at(el, wr, 0.9f), 0.044f, W(fa, 0.7f, hd, 0.3f), true),
        ring(at(el, wr, 1.05f), 0.042f, W(fa, 0.4f, hd, 0.6f)),
    };
    const Island& isl = right ? L.armR : L.armL;
    auto r = b.band(t, isl, -kPi, kPi, b.cut.round, 0, 1);
    b.cap(r.front(), top + V3{right ? 0.005f : -0.005f, 0, 0.025f}, isl.col(0.5f), isl.row(1.47f),
          W(kChest, 0.4f, ua, 0.6f), sh);
    // Factors above 1 aim past the wrist: the last ring is at 1.05 and the tip at 1.1 of the
    // forearm, with 0.9 as the point behind the tip.
    V3 end = at(el, wr, 1.1f);
    b.cap(r.back(), end, isl.col(0.5f), isl.row(0.86f), W(hd), at(el, wr, 0.9f));
}

}  // namespace

SkinnedMesh buildBody(BodyDetail detail) {
    SkinnedMesh m;
    Builder b(m, detail);
    addTorso(b);
    addNeck(b);
    for (int s = 0; s < 2; ++s) {
        addLeg(b, s == 0);
        addFoot(b, s == 0);
        addArm(b, s == 0);
    }
    return m;
}

std::string bodyMd5Mesh(const SkinnedMesh& m, const std::string& shader) {
    const auto& J = joints();
    std::string out;
    char line[256];
    out += "MD5Version 10\n";
    out += "commandline \"kestu_assetgen fighter body\"\n\n";
    std::snprintf(line, sizeof line, "numJoints %d\nnumMeshes 1\n\njoints {\n", int(kJointCount));
    out += line;
    for (int j = 0; j < kJointCount; ++j) {
        // MD5 text holds only x, y and z of a rotation, and readers rebuild w as a negative root,
        // hence negW. Adding 0.0f below turns a negative zero into a plain one, which keeps the
        // minus sign out of the text.
        Quat q = negW(Quat{});
        std::snprintf(line, sizeof line, "\t\"%s\"\t%d ( %.6f %.6f %.6f ) ( %.6f %.6f %.6f )\n", J[j].name, J[j].parent,
                      J[j].bind.x, J[j].bind.y, J[j].bind.z, q.x + 0.0f, q.y + 0.0f, q.z + 0.0f);
        out += line;
    }
    out += "}\n\nmesh {\n";
    out += "\tshader \"" + shader + "\"\n\n";
    std::snprintf(line, sizeof line, "\tnumverts %d\n", int(m.verts.size()));
    out += line;
    // Running index of each vertex's first weight: counts 2, 1, 2 give starts 0, 2, 3 and a total
    // of 5. The weight loop below must visit the vertices in the same order, or they would point
    // at each other's weights.
    int start = 0;
    for (size_t i = 0; i < m.verts.size(); ++i) {
        const SkinVertex& v = m.verts[i];
        std::snprintf(line, sizeof line, "\tvert %d ( %.6f %.6f ) %d %d\n", int(i), v.u, v.v, start, v.count);
        out += line;
        start += v.count;
    }
    std::snprintf(line, sizeof line, "\n\tnumtris %d\n", int(m.tris.size() / 3));
    out += line;
    for (size_t t = 0; t + 2 < m.tris.size(); t += 3) {
        // The reader stores c, b, a; write the counter-clockwise triangle backwards.
        std::snprintf(line, sizeof line, "\ttri %d %d %d %d\n", int(t / 3), m.tris[t + 2], m.tris[t + 1], m.tris[t]);
        out += line;
    }
    std::snprintf(line, sizeof line, "\n\tnumweights %d\n", start);
    out += line;
    int w = 0;
    for (const SkinVertex& v : m.verts) {
        for (int k = 0; k < v.count; ++k) {
            // Bind orientations are the identity: joint space is model space moved to the joint.
            V3 p = v.p - J[v.joint[k]].bind;
            std::snprintf(line, sizeof line, "\tweight %d %d %.6f ( %.6f %.6f %.6f )\n", w++, v.joint[k], v.bias[k],
                          p.x, p.y, p.z);
            out += line;
        }
    }
    out += "}\n";
    return out;
}

}  // namespace fighter
}  // namespace assetgen
