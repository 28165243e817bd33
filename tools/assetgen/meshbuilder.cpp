#include "meshbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Prints four decimals and strips what is not needed: 1.5 goes "1.5000" to "1.5", and 100 goes
// "100.0000" to "100", since the stripping of zeros halts at the point.
std::string num(float v) {
    if (std::fabs(v) < 0.00005f) v = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Pixels 64,0 to 128,32 of a 256 x 128 texture give u 0.25 to 0.5 and v 0 to 0.25.
UvRect uvPixels(float x0, float y0, float x1, float y1, float texW, float texH) {
    return {x0 / texW, y0 / texH, x1 / texW, y1 / texH};
}

Xform Xform::translate(float x, float y, float z) {
    Xform r;
    r.t = {x, y, z};
    return r;
}
Xform Xform::scale(float sx, float sy, float sz) {
    Xform r;
    r.m[0] = sx, r.m[4] = sy, r.m[8] = sz;
    return r;
}
// A positive angle turns +Y towards +Z.
Xform Xform::rotateX(float a) {
    Xform r;
    float c = std::cos(a), s = std::sin(a);
    r.m[4] = c, r.m[5] = -s, r.m[7] = s, r.m[8] = c;
    return r;
}
// A positive angle turns +Z towards +X, which is why the minus sign sits in the lower row here,
// unlike in the other two rotations.
Xform Xform::rotateY(float a) {
    Xform r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c, r.m[2] = s, r.m[6] = -s, r.m[8] = c;
    return r;
}
// A positive angle turns +X towards +Y.
Xform Xform::rotateZ(float a) {
    Xform r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c, r.m[1] = -s, r.m[3] = s, r.m[4] = c;
    return r;
}
// Order matters: translate(1,0,0) * scale(2,2,2) takes x = 1 to 3, while the product the other way
// round takes it to 4.
Xform Xform::operator*(const Xform& o) const {
    Xform r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
    // The inner translation passes through this whole transform, so it is rotated and scaled
    // before t is added.
    r.t = apply(o.t);
    return r;
}
Vec3 Xform::apply(const Vec3& p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + t.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + t.y,
            m[6] * p.x + m[7] * p.y + m[8] * p.z + t.z};
}

// Returns the new vertex's index for use in addTriangle. Equal vertices are not merged.
int MeshBuilder::addVertex(Vec3 p, float u, float v) {
    verts_.push_back({xf_.apply(p), u, v});
    return int(verts_.size()) - 1;
}

// The indices must come from addVertex calls made under the same transform, because the facing is
// judged by the transform set now.
void MeshBuilder::addTriangle(int a, int b, int c) {
    // A transform that mirrors (negative determinant) flips the facing; keep it outwards.
    const float* m = xf_.m;
    // scale(-1,1,1) has determinant -1 and swaps b and c; scaling two axes by -1 gives +1 and
    // keeps the order, as that is only a half turn.
    float det =
        m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (det < 0) std::swap(b, c);
    idx_.push_back(a);
    idx_.push_back(b);
    idx_.push_back(c);
}

// Adds four new vertices and splits the quad along a-c, so four corners not in one plane fold
// along that diagonal.
void MeshBuilder::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, UvRect uv) {
    int ia = addVertex(a, uv.u0, uv.v1);
    int ib = addVertex(b, uv.u1, uv.v1);
    int ic = addVertex(c, uv.u1, uv.v0);
    int id = addVertex(d, uv.u0, uv.v0);
    addTriangle(ia, ib, ic);
    addTriangle(ia, ic, id);
}

// Expects mn below mx on each axis; swapping the two on one axis would turn the faces inwards, as
// the transform's determinant knows nothing of it. A full box has 24 vertices, one without bottom
// 20.
void MeshBuilder::addBox(Vec3 mn, Vec3 mx, const UvRect uv[6], bool withBottom) {
    float x0 = mn.x, y0 = mn.y, z0 = mn.z, x1 = mx.x, y1 = mx.y, z1 = mx.z;
    addQuad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, uv[PosX]);
    addQuad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, uv[NegX]);
    addQuad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, uv[PosY]);
    addQuad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, uv[NegY]);
    addQuad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, uv[Top]);
    // Starting at x1 makes the face look down; seen from below, the picture's left side lies at
    // +X.
    if (withBottom) addQuad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, uv[Bottom]);
}

void MeshBuilder::addBox(Vec3 mn, Vec3 mx, UvRect all, bool withBottom) {
    UvRect uv[6] = {all, all, all, all, all, all};
    addBox(mn, mx, uv, withBottom);
}

void MeshBuilder::addCylinder(float cx, float cy, float z0, float z1, float r, int segs, UvRect side, UvRect top,
                              UvRect bottom, bool capTop, bool capBottom) {
    addFrustum(cx, cy, z0, z1, r, r, segs, side, top, bottom, capTop, capBottom);
}

void MeshBuilder::addFrustum(float cx, float cy, float z0, float z1, float r0, float r1, int segs, UvRect side,
                             UvRect top, UvRect bottom, bool capTop, bool capBottom) {
    // Fewer than three segments would enclose no volume.
    segs = std::max(segs, 3);
    for (int i = 0; i < segs; ++i) {
        float a0 = 2 * kPi * i / segs, a1 = 2 * kPi * (i + 1) / segs;
        float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        // Each segment takes its share of the picture: with 4 segments, the second runs from a
        // quarter to half of its width. The last ends at u1 instead of returning to u0, so the
        // picture closes without running backwards.
        UvRect q{lerp(side.u0, side.u1, float(i) / segs), side.v0, lerp(side.u0, side.u1, float(i + 1) / segs),
                 side.v1};
        addQuad({cx + r0 * c0, cy + r0 * s0, z0}, {cx + r0 * c1, cy + r0 * s1, z0}, {cx + r1 * c1, cy + r1 * s1, z1},
                {cx + r1 * c0, cy + r1 * s0, z1}, q);
        // Maps a direction on the rim to the disc inscribed in the cap's rectangle. s is
        // subtracted because v grows downwards: c = 0, s = 1 (+Y) lands at the middle of the top
        // edge, v0.
        auto capUv = [](const UvRect& u, float c, float s, float& ou, float& ov) {
            ou = (u.u0 + u.u1) * 0.5f + c * (u.u1 - u.u0) * 0.5f;
            ov = (u.v0 + u.v1) * 0.5f - s * (u.v1 - u.v0) * 0.5f;
        };
        float u, v;
        // Each segment adds one slice of the cap around its centre. A radius of 0 is a cone's tip
        // and needs no cap.
        if (capTop && r1 > 0) {
            int m = addVertex({cx, cy, z1}, (top.u0 + top.u1) * 0.5f, (top.v0 + top.v1) * 0.5f);
            capUv(top, c0, s0, u, v);
            int p0 = addVertex({cx + r1 * c0, cy + r1 * s0, z1}, u, v);
            capUv(top, c1, s1, u, v);
            int p1 = addVertex({cx + r1 * c1, cy + r1 * s1, z1}, u, v);
            addTriangle(m, p0, p1);
        }
        if (capBottom && r0 > 0) {
            // Seen from below the picture is mirrored, as for the box bottom.
            int m = addVertex({cx, cy, z0}, (bottom.u0 + bottom.u1) * 0.5f, (bottom.v0 + bottom.v1) * 0.5f);
            // Negating the cosine mirrors u alone; the swapped p1, p0 below turns the triangle to
            // face down.
            capUv(bottom, -c0, s0, u, v);
            int p0 = addVertex({cx + r0 * c0, cy + r0 * s0, z0}, u, v);
            capUv(bottom, -c1, s1, u, v);
            int p1 = addVertex({cx + r0 * c1, cy + r0 * s1, z0}, u, v);
            addTriangle(m, p1, p0);
        }
    }
}

// Builds rows from the north pole down, one quad per slice and row, except that the two pole rows
// get single triangles. 8 slices and 4 stacks give 8 * (2 * 4 - 2) = 48 triangles.
void MeshBuilder::addSphere(Vec3 c, float rx, float ry, float rz, int slices, int stacks, UvRect uv) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    // i = 0 is latitude +90 degrees (z = c.z + rz), i = stacks is -90 degrees; j runs around the Z
    // axis from +X towards +Y.
    auto pt = [&](int i, int j) {
        float lat = kPi * 0.5f - kPi * i / stacks;
        float lon = 2 * kPi * j / slices;
        return Vec3{c.x + rx * std::cos(lat) * std::cos(lon), c.y + ry * std::cos(lat) * std::sin(lon),
                    c.z + rz * std::sin(lat)};
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            float u0 = lerp(uv.u0, uv.u1, float(j) / slices), u1 = lerp(uv.u0, uv.u1, float(j + 1) / slices);
            float vt = lerp(uv.v0, uv.v1, float(i) / stacks), vb = lerp(uv.v0, uv.v1, float(i + 1) / stacks);
            int a = addVertex(pt(i + 1, j), u0, vb);
            int b = addVertex(pt(i + 1, j + 1), u1, vb);
            int cc = addVertex(pt(i, j + 1), u1, vt);
            int d = addVertex(pt(i, j), u0, vt);
            // The top ring collapses into the north pole (c, d) and the bottom one into
            // the south pole (a, b): skip the triangle that degenerates there.
            if (i != stacks - 1) addTriangle(a, b, cc);
            if (i != 0) addTriangle(a, cc, d);
        }
}

void MeshBuilder::append(const MeshBuilder& o) {
    // The other builder's indices count from 0, so they shift by the vertices already here. Its
    // positions already carry its own transforms; this one's comes on top, and addTriangle
    // corrects the facing if it mirrors.
    int base = int(verts_.size());
    for (const auto& v : o.verts_) addVertex(v.p, v.u, v.v);
    for (size_t i = 0; i + 2 < o.idx_.size(); i += 3)
        addTriangle(base + o.idx_[i], base + o.idx_[i + 1], base + o.idx_[i + 2]);
}

void MeshBuilder::bounds(Vec3& mn, Vec3& mx) const {
    mn = mx = Vec3{};
    if (verts_.empty()) return;
    // Starting from a real vertex keeps the origin out: a mesh from x = 5 to 7 would otherwise
    // report 0 to 7.
    mn = mx = verts_[0].p;
    for (const auto& v : verts_) {
        mn.x = std::min(mn.x, v.p.x), mn.y = std::min(mn.y, v.p.y), mn.z = std::min(mn.z, v.p.z);
        mx.x = std::max(mx.x, v.p.x), mx.y = std::max(mx.y, v.p.y), mx.z = std::max(mx.z, v.p.z);
    }
}

std::string MeshBuilder::toFixmesh() const {
    std::string s;
    s.reserve(verts_.size() * 40 + idx_.size() * 8 + 32);
    // 65536 vertices still fit, numbered 0 to 65535. Going beyond only prints this message; the
    // text is produced all the same.
    if (verts_.size() > 65536)
        std::fprintf(stderr, "assetgen: mesh has %zu vertices, beyond 16-bit indices\n", verts_.size());
    s += std::to_string(verts_.size()) + "\n";
    for (const auto& v : verts_) s += num(v.p.x) + ", " + num(v.p.y) + ", " + num(v.p.z) + "\n";
    for (const auto& v : verts_) s += num(v.u) + ", " + num(v.v) + "\n";
    // This counts indices, not triangles: a single quad writes 4 vertices, then "6", then the
    // lines "2, 1, 0" and "3, 2, 0".
    s += std::to_string(idx_.size()) + "\n";
    // The reader stores each triangle reversed, so write them reversed here.
    for (size_t i = 0; i + 2 < idx_.size(); i += 3)
        s += std::to_string(idx_[i + 2]) + ", " + std::to_string(idx_[i + 1]) + ", " + std::to_string(idx_[i]) + "\n";
    return s;
}

}  // namespace assetgen
