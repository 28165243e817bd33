// The silhouette sheet of the front-end backdrop ("GL3DData/ui/ui_kestus.png").
// The background state loads it as a high-density texture and samples the frame
// table's rectangles as they stand, so the table is in this picture's own pixels:
// the rectangles reach x = 1005 and y = 870, hence a 1024 x 1024 sheet. The state
// tints every frame dark and translucent, so only the alpha matters: each frame is
// a solid white kung-fu pose of the tiger hero (ears and tail make him read as
// the hero even as a shadow).
#include <algorithm>
#include <cmath>
#include <vector>

#include "assetsink.h"
#include "canvas.h"
#include "paint.h"
#include "states/kestuframes.h"

namespace assetgen {
namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

// A pose facing right, as absolute limb angles in degrees: 0 points down, 90 right,
// 180 up (screen y grows downwards).
struct Pose {
    float torso, head;
    float frontUpper, frontFore, backUpper, backFore;  // arms
    float frontThigh, frontShin, backThigh, backShin;  // legs
    float tail;
};

// One pose per frame, chosen to suit the frame's shape (wide frames kick or lunge,
// tall ones stand, leap or kick high).
const Pose kPoses[10] = {
    {182, 180, 92, 90, -35, 95, 42, 8, -42, -8, -120},       // horse stance, straight punch
    {180, 178, 135, 170, -135, -165, 100, 8, 0, 0, -110},    // crane stance
    {245, 240, 160, 125, -100, -65, 94, 90, 55, -35, -160},  // flying side kick
    {230, 220, 125, 155, -85, -105, 108, 104, -8, 0, -100},  // high side kick
    {160, 165, 95, 93, -55, 35, 72, 2, -62, -58, -150},      // lunge punch
    {212, 200, 62, 100, -80, -120, 145, 160, -4, 0, -95},    // high front kick
    {182, 180, 62, 158, 32, 168, 26, 6, -26, -6, -115},      // guard stance
    {176, 176, 172, 176, -25, 60, 105, 12, 45, -45, -140},   // leaping uppercut
    {212, 205, 112, 150, -80, -130, 122, 82, -5, 0, -105},   // roundhouse
    {180, 182, 112, -85, -42, 100, 32, 0, -36, -14, -125},   // elbow strike
};

Vec2 dir(float deg) { return {std::sin(deg * kDeg), std::cos(deg * kDeg)}; }
Vec2 along(Vec2 p, float deg, float len) {
    Vec2 d = dir(deg);
    return {p.x + d.x * len, p.y + d.y * len};
}

// A limb or body part: a round-capped segment of a given width.
struct Seg {
    Vec2 a, b;
    float width;
};

struct Figure {
    std::vector<Seg> segs;
    std::vector<std::vector<Vec2>> polys;
    Vec2 head;
    float headR = 10;
    std::vector<Vec2> fists;
};

Figure build(const Pose& p) {
    Figure f;
    const Vec2 hip = {0, 0};
    Vec2 neck = along(hip, p.torso, 36);
    Vec2 shoulder = along(hip, p.torso, 31);
    f.head = along(neck, p.head, 12);
    // Torso: broad shoulders tapering to the belt.
    Vec2 t = dir(p.torso), n = {-t.y, t.x};
    f.polys.push_back({{shoulder.x + n.x * 11, shoulder.y + n.y * 11},
                       {shoulder.x - n.x * 11, shoulder.y - n.y * 11},
                       {hip.x - n.x * 8, hip.y - n.y * 8},
                       {hip.x + n.x * 8, hip.y + n.y * 8}});
    f.segs.push_back({hip, neck, 14});
    // Tiger ears on the head.
    Vec2 h = dir(p.head), hn = {-h.y, h.x};
    for (int s = -1; s <= 1; s += 2) {
        Vec2 base = {f.head.x + h.x * 6 + hn.x * s * 6, f.head.y + h.y * 6 + hn.y * s * 6};
        f.polys.push_back({{base.x - hn.x * 4.5f, base.y - hn.y * 4.5f},
                           {base.x + hn.x * 4.5f, base.y + hn.y * 4.5f},
                           {base.x + h.x * 8 + hn.x * s * 2, base.y + h.y * 8 + hn.y * s * 2}});
    }
    auto arm = [&](float up, float fore) {
        Vec2 elbow = along(shoulder, up, 19), hand = along(elbow, fore, 18);
        f.segs.push_back({shoulder, elbow, 10});
        f.segs.push_back({elbow, hand, 8.5f});
        f.fists.push_back(hand);
    };
    auto leg = [&](float thigh, float shin) {
        Vec2 knee = along(hip, thigh, 25), ankle = along(knee, shin, 25);
        f.segs.push_back({hip, knee, 13});
        f.segs.push_back({knee, ankle, 10.5f});
        f.segs.push_back({ankle, along(ankle, shin + 90, 11), 8});
    };
    arm(p.backUpper, p.backFore);
    leg(p.backThigh, p.backShin);
    leg(p.frontThigh, p.frontShin);
    arm(p.frontUpper, p.frontFore);
    // The tail curls from the belt in two strokes.
    Vec2 t1 = along(hip, p.tail, 14), t2 = along(t1, p.tail + 55, 12);
    f.segs.push_back({hip, t1, 5});
    f.segs.push_back({t1, t2, 4.5f});
    // Belt ends flying behind.
    f.segs.push_back({hip, along(hip, p.tail + 30, 11), 3.5f});
    return f;
}

void bounds(const Figure& f, float& x0, float& y0, float& x1, float& y1) {
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    auto grow = [&](Vec2 p, float r) {
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    };
    for (const Seg& s : f.segs) grow(s.a, s.width / 2), grow(s.b, s.width / 2);
    for (const auto& poly : f.polys)
        for (Vec2 p : poly) grow(p, 0);
    grow(f.head, f.headR);
    for (Vec2 p : f.fists) grow(p, 6);
}

// The pose scaled to fit the frame with a small margin, centred across, feet down.
Canvas silhouette(const Pose& pose, int w, int h) {
    Figure f = build(pose);
    float x0, y0, x1, y1;
    bounds(f, x0, y0, x1, y1);
    const float margin = 4;
    float s = std::min((w - 2 * margin) / (x1 - x0), (h - 2 * margin) / (y1 - y0));
    float ox = (w - (x1 - x0) * s) / 2 - x0 * s, oy = h - margin - y1 * s;
    auto P = [&](Vec2 p) { return Vec2{ox + p.x * s, oy + p.y * s}; };
    Canvas c(w, h);
    const Rgba white = {255, 255, 255, 255};
    for (const auto& poly : f.polys) {
        std::vector<Vec2> q;
        for (Vec2 p : poly) q.push_back(P(p));
        fillPolygon(c, q, Paint(white));
    }
    for (const Seg& sg : f.segs) {
        Vec2 a = P(sg.a), b = P(sg.b);
        drawLine(c, a.x, a.y, b.x, b.y, sg.width * s, white);
    }
    Vec2 hd = P(f.head);
    fillCircle(c, hd.x, hd.y, f.headR * s, Paint(white));
    for (Vec2 p : f.fists) {
        Vec2 q = P(p);
        fillCircle(c, q.x, q.y, 6 * s, Paint(white));
    }
    return c;
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(ui_kestus) {
    using namespace assetgen;
    Canvas sheet(1024, 1024);
    for (int i = 0; i < 10; ++i) {
        const sCssData& r = kKestuFrames[i];
        // Painted on its own canvas first, so nothing spills into a neighbour.
        blit(sheet, silhouette(kPoses[i], r.w, r.h), r.x, r.y);
    }
    sink.addPng("GL3DData/ui/ui_kestus.png", sheet);
}
