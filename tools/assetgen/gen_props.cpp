// Street props: bin, phone booth, vending machine (two skins), taxi and van.
// Meshes stand on z = 0, face -Y (towards the fight camera; cars drive towards
// their local -Y) and fill their collision shapes. Meshes carry no normals, so
// every face's light and shade is painted into its own texture region.
#include <algorithm>
#include <cmath>

#include "assetsink.h"
#include "canvas.h"
#include "meshbuilder.h"
#include "paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = {28, 22, 18, 255};

struct R {
    float x0, y0, x1, y1;  // pixels
};
UvRect uv(const R& r, float W = 256, float H = 256) {
    return uvPixels(r.x0 + 0.5f, r.y0 + 0.5f, r.x1 - 0.5f, r.y1 - 0.5f, W, H);
}
UvRect flipU(UvRect u) { return {u.u1, u.v0, u.u0, u.v1}; }

// A framed panel: fill, rim on top, shade band at the bottom, thin dark outline.
void panel(Canvas& c, const R& r, Rgba fill, float rim = 3, float band = 5, float outline = 1.5f) {
    fillRect(c, r.x0, r.y0, r.x1, r.y1, Paint(fill));
    lightRim(c, r.x0, r.y0, r.x1, r.y1, rim, 0.3f);
    shadeBand(c, r.x0, r.y0, r.x1, r.y1, band, 0.3f);
    if (outline > 0)
        strokePolygon(c,
                      {{r.x0 + 0.75f, r.y0 + 0.75f},
                       {r.x1 - 0.75f, r.y0 + 0.75f},
                       {r.x1 - 0.75f, r.y1 - 0.75f},
                       {r.x0 + 0.75f, r.y1 - 0.75f}},
                      outline, kInk);
}

void tyre(Canvas& c, const R& tread, const R& hub) {
    fillRect(c, tread.x0, tread.y0, tread.x1, tread.y1, Paint(rgb(36, 36, 40)));
    for (float x = tread.x0 + 2; x < tread.x1; x += 6)
        fillRect(c, x, tread.y0, x + 2.5f, tread.y1, Paint(rgb(20, 20, 22)));
    float cx = (hub.x0 + hub.x1) / 2, cy = (hub.y0 + hub.y1) / 2, rr = (hub.x1 - hub.x0) / 2;
    fillRect(c, hub.x0, hub.y0, hub.x1, hub.y1, Paint(rgb(36, 36, 40)));
    fillCircle(c, cx, cy, rr * 0.62f, Paint(rgb(190, 192, 198)));
    strokeCircle(c, cx, cy, rr * 0.62f, 1.5f, kInk);
    fillCircle(c, cx, cy, rr * 0.2f, Paint(rgb(120, 122, 128)));
}

void addWheel(MeshBuilder& m, float x, float y, float zc, float r, float w, UvRect tread, UvRect hub) {
    Xform saved = m.transform();
    m.setTransform(saved * Xform::translate(x, y, zc) * Xform::rotateY(kPi / 2));
    m.addCylinder(0, 0, -w / 2, w / 2, r, 10, tread, hub, hub);
    m.setTransform(saved);
}

// ---- bin -------------------------------------------------------------------
void makeBin(AssetSink& sink) {
    Canvas t(128, 128);
    const R top{0, 80, 48, 128}, bottom{48, 80, 96, 128}, rim{96, 80, 128, 128};
    Rgba green = rgb(56, 128, 84), greenD = rgb(36, 86, 58);
    fillRect(t, 0, 0, 128, 80, Paint::linear({0, 0}, {0, 80}, rgb(70, 150, 100), greenD));
    for (int i = 0; i < 12; ++i)
        fillRect(t, i * 128 / 12.0f + 4, 6, i * 128 / 12.0f + 6.5f, 74, Paint(shade(green, 0.7f)));
    fillRect(t, 0, 0, 128, 6, Paint(rgb(90, 96, 100)));
    fillRect(t, 0, 74, 128, 80, Paint(rgb(50, 52, 56)));
    fillRect(t, 0, 30, 128, 44, Paint(rgb(236, 230, 210)));
    for (int k = 0; k < 2; ++k) drawTextCentered(t, "TRASH", k * 64.0f, 30, k * 64.0f + 64, 44, 11, greenD);
    addNoise(t, 0, 0, 128, 80, 6, 0.06f, 3);
    fillRect(t, top.x0, top.y0, top.x1, top.y1, Paint(rgb(40, 44, 46)));
    fillCircle(t, 24, 104, 23, Paint::radial({20, 100}, 26, rgb(120, 128, 132), rgb(70, 76, 80)));
    strokeCircle(t, 24, 104, 14, 3, rgb(50, 54, 56));
    fillRoundRect(t, 16, 101, 32, 107, 3, Paint(rgb(30, 30, 32)));
    fillRect(t, bottom.x0, bottom.y0, bottom.x1, bottom.y1, Paint(rgb(30, 34, 32)));
    fillRect(t, rim.x0, rim.y0, rim.x1, rim.y1, Paint::linear({0, 80}, {0, 128}, rgb(140, 146, 150), rgb(80, 86, 90)));
    sink.addPng("GL3DData/models/str_bin2.png", t);

    MeshBuilder m;
    m.addCylinder(0, 0, 0, 0.85f, 0.44f, 14, uvPixels(0, 0.5f, 128, 79.5f, 128, 128),
                  uvPixels(0, 80, 48, 128, 128, 128), uvPixels(48, 80, 96, 128, 128, 128), false, true);
    m.addFrustum(0, 0, 0.85f, 1.0f, 0.48f, 0.34f, 14, uvPixels(96, 80, 128, 128, 128, 128),
                 uvPixels(0, 80, 48, 128, 128, 128), uvPixels(48, 80, 96, 128, 128, 128), true, true);
    sink.addText("GL3DData/pt/bin.fixmesh", m.toFixmesh());
}

// ---- phone booth -----------------------------------------------------------
void booth(Canvas& t, const R& r, bool sign) {
    Rgba red = rgb(204, 30, 30), redD = rgb(150, 18, 22);
    panel(t, r, red, 4, 8, 2);
    float x0 = r.x0 + 12, x1 = r.x1 - 12, y0 = r.y0 + (sign ? 46 : 28), y1 = r.y1 - 40;
    fillRect(t, x0, y0, x1, y1, Paint::linear({0, y0}, {0, y1}, rgb(170, 210, 220), rgb(90, 130, 150)));
    // Window bars: 3 columns x 6 rows of panes.
    for (int i = 1; i < 3; ++i) fillRect(t, x0 + (x1 - x0) * i / 3 - 2, y0, x0 + (x1 - x0) * i / 3 + 2, y1, Paint(red));
    for (int j = 1; j < 6; ++j) fillRect(t, x0, y0 + (y1 - y0) * j / 6 - 2, x1, y0 + (y1 - y0) * j / 6 + 2, Paint(red));
    strokePolygon(t, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 2, redD);
    drawLine(t, x0 + 6, y0 + 10, x0 + 20, y0 + 40, 3, rgb(255, 255, 255, 90));
    if (sign) {
        fillRoundRect(t, r.x0 + 8, r.y0 + 10, r.x1 - 8, r.y0 + 36, 4, Paint(rgb(30, 26, 24)));
        drawTextCentered(t, "PHONE", r.x0 + 8, r.y0 + 10, r.x1 - 8, r.y0 + 36, 17, rgb(255, 250, 235));
    }
    fillRect(t, r.x0 + 4, r.y1 - 30, r.x1 - 4, r.y1 - 8, Paint(redD));
}

void makePhone(AssetSink& sink) {
    Canvas t(256, 256);
    const R front{0, 0, 112, 256}, side{112, 0, 224, 256}, roof{224, 0, 256, 32}, base{224, 32, 256, 64};
    booth(t, front, true);
    booth(t, side, false);
    panel(t, roof, rgb(180, 24, 26), 3, 4, 1);
    fillRect(t, base.x0, base.y0, base.x1, base.y1, Paint(rgb(40, 36, 34)));
    sink.addPng("GL3DData/models/phonestation2.png", t);

    MeshBuilder m;
    UvRect f = uv(front), s = uv(side);
    UvRect faces[6] = {s, s, f, f, uv(roof), uv(base)};
    m.addBox({-0.46f, -0.46f, 0}, {0.46f, 0.46f, 2.3f}, faces, false);
    UvRect cap[6] = {uv(roof), uv(roof), uv(roof), uv(roof), uv(roof), uv(base)};
    m.addBox({-0.5f, -0.5f, 2.3f}, {0.5f, 0.5f, 2.45f}, cap, true);
    sink.addText("GL3DData/pt/phone.fixmesh", m.toFixmesh());
}

// ---- vending machines --------------------------------------------------------
const R kVendFront{0, 0, 160, 200}, kVendSide{160, 0, 256, 200}, kVendTop{0, 200, 160, 256},
    kVendBase{160, 200, 256, 256};

// The brand is lettered in `ink` edged with `edge`: on a light brand panel white would vanish.
void vendSkin(AssetSink& sink, const char* name, Rgba body, Rgba accent, const char* brand, Rgba ink, Rgba edge,
              Rgba can) {
    Canvas t(256, 256);
    panel(t, kVendFront, body, 4, 10, 2);
    // Brand panel, display window with rows of cans, buttons, coin slot and the tray.
    fillRoundRect(t, 10, 8, 150, 40, 6, Paint(accent));
    drawTextCentered(t, brand, 10, 8, 150, 40, 22, ink, Font::Bold, 1.5f, edge);
    fillRect(t, 12, 48, 112, 128, Paint(rgb(30, 40, 50)));
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 5; ++k) {
            float x = 18 + k * 19.0f, y = 52 + row * 25.0f;
            fillRoundRect(t, x, y, x + 13, y + 20, 3, Paint(mix(can, rgb(255, 255, 255), (k % 2) * 0.25f)));
            fillRect(t, x, y + 7, x + 13, y + 11, Paint(rgb(255, 255, 255, 200)));
        }
    fillRect(t, 12, 48, 112, 54, Paint(rgb(255, 255, 255, 60)));
    strokePolygon(t, {{12, 48}, {112, 48}, {112, 128}, {12, 128}}, 2, kInk);
    for (int j = 0; j < 6; ++j) {
        fillRoundRect(t, 122, 52 + j * 12.0f, 146, 60 + j * 12.0f, 3, Paint(rgb(250, 240, 200)));
        strokeRoundRect(t, 122, 52 + j * 12.0f, 146, 60 + j * 12.0f, 3, 1, kInk);
    }
    fillRect(t, 130, 128, 138, 142, Paint(rgb(40, 40, 40)));
    fillRoundRect(t, 24, 146, 136, 176, 4, Paint(rgb(24, 24, 26)));
    fillRect(t, 30, 150, 130, 156, Paint(rgb(70, 70, 74)));
    panel(t, kVendSide, shade(body, 0.8f), 3, 10, 2);
    fillRoundRect(t, 172, 20, 244, 180, 8, Paint(shade(accent, 0.85f)));
    drawLine(t, 180, 170, 236, 30, 10, rgb(255, 255, 255, 60));
    panel(t, kVendTop, shade(body, 1.15f), 2, 2, 1.5f);
    fillRect(t, kVendBase.x0, kVendBase.y0, kVendBase.x1, kVendBase.y1, Paint(rgb(40, 40, 44)));
    sink.addPng(name, t);
}

void makeVendors(AssetSink& sink) {
    vendSkin(sink, "GL3DData/models/st_vend01.png", rgb(210, 36, 40), rgb(150, 16, 24), "FIZZ", rgb(255, 255, 255),
             rgb(75, 8, 12), rgb(230, 60, 50));
    vendSkin(sink, "GL3DData/models/st_vend02.png", rgb(40, 110, 200), rgb(240, 240, 250), "AQUA", rgb(30, 86, 180),
             rgb(14, 40, 90), rgb(60, 180, 230));
    MeshBuilder m;
    UvRect f = uv(kVendFront), s = uv(kVendSide);
    UvRect faces[6] = {s, s, s, f, uv(kVendTop), uv(kVendBase)};
    m.addBox({-0.75f, -0.5f, 0}, {0.75f, 0.5f, 1.9f}, faces, false);
    sink.addText("GL3DData/pt/vendor.fixmesh", m.toFixmesh());
}

// ---- taxi --------------------------------------------------------------------
void makeTaxi(AssetSink& sink) {
    Canvas t(256, 256);
    const R side{0, 0, 256, 40}, cabSide{0, 40, 256, 80}, front{0, 80, 128, 120}, rear{128, 80, 256, 120},
        hood{0, 120, 128, 184}, roof{128, 120, 256, 184}, wind{0, 184, 128, 224}, rwind{128, 184, 256, 224},
        tread{0, 224, 64, 256}, hub{64, 224, 96, 256}, sign{96, 224, 224, 256}, under{224, 224, 256, 256};
    Rgba yel = rgb(250, 200, 30), yelD = rgb(200, 150, 20), glass = rgb(60, 80, 100);
    // Side: front of the car at the right of the picture. The -X side shows it as painted,
    // the +X side mirrored (it carries no lettering), so both have the front at -Y.
    panel(t, side, yel, 3, 8, 1.5f);
    for (int i = 0; i < 32; ++i) fillRect(t, i * 8.0f, 14 + (i % 2) * 5, i * 8.0f + 8, 19 + (i % 2) * 5, Paint(kInk));
    // Wheel arches over the wheels at y = -1.4 and 1.4 (58 px per unit along the side).
    for (float x : {47.0f, 209.0f}) fillEllipse(t, x, 44, 28, 22, Paint(rgb(30, 28, 26)));
    // Door seams under the cab's pillars (y = 1.15, 0.15, -0.95), a handle behind each door.
    for (float x : {61.0f, 119.0f, 183.0f}) drawLine(t, x, 4, x, 34, 1.5f, yelD);
    for (float x : {64.0f, 122.0f}) fillRect(t, x, 8, x + 10, 11, Paint(kInk));
    fillRect(t, 248, 4, 256, 14, Paint(rgb(255, 160, 40)));  // side marker at the front
    fillRect(t, 0, 4, 6, 14, Paint(rgb(220, 30, 30)));       // and a red one at the back
    // Cabin side: two windows between pillars.
    panel(t, cabSide, yel, 2, 3, 1.5f);
    fillRoundRect(t, 34, 46, 124, 76, 4, Paint::linear({0, 46}, {0, 76}, rgb(110, 140, 160), glass));
    fillRoundRect(t, 132, 46, 236, 76, 4, Paint::linear({0, 46}, {0, 76}, rgb(110, 140, 160), glass));
    drawLine(t, 50, 70, 70, 50, 4, rgb(255, 255, 255, 80));
    // Front: grille and headlights; rear: tail lights and plate.
    panel(t, front, yel, 2, 6, 1.5f);
    fillRoundRect(t, 36, 92, 92, 108, 3, Paint(rgb(40, 40, 44)));
    for (float x = 40; x < 90; x += 6) fillRect(t, x, 94, x + 2, 106, Paint(rgb(90, 90, 96)));
    for (float x : {16.0f, 112.0f})
        fillCircle(t, x, 98, 8, Paint(rgb(255, 252, 220))), strokeCircle(t, x, 98, 8, 1.5f, kInk);
    fillRect(t, 0, 113, 128, 120, Paint(rgb(60, 60, 64)));
    panel(t, rear, yel, 2, 6, 1.5f);
    for (float x : {142.0f, 242.0f})
        fillRoundRect(t, x - 10, 90, x + 10, 104, 3, Paint(rgb(220, 30, 30))),
            strokeRoundRect(t, x - 10, 90, x + 10, 104, 3, 1.5f, kInk);
    fillRect(t, 172, 94, 212, 106, Paint(rgb(240, 240, 230)));
    fillRect(t, 128, 113, 256, 120, Paint(rgb(60, 60, 64)));
    // Hood and roof from above.
    panel(t, hood, yel, 3, 3, 1.5f);
    drawLine(t, 64, 124, 64, 180, 2, yelD);
    panel(t, roof, yel, 3, 3, 1.5f);
    for (int i = 0; i < 16; ++i)
        fillRect(t, 128 + i * 8.0f, 146 + (i % 2) * 6, 136 + i * 8.0f, 152 + (i % 2) * 6, Paint(kInk));
    // Glass.
    for (const R& g : {wind, rwind}) {
        fillRect(t, g.x0, g.y0, g.x1, g.y1, Paint(yel));
        fillRoundRect(t, g.x0 + 6, g.y0 + 4, g.x1 - 6, g.y1 - 3, 5,
                      Paint::linear({0, g.y0}, {0, g.y1}, rgb(130, 160, 180), glass));
        drawLine(t, g.x0 + 24, g.y1 - 8, g.x0 + 44, g.y0 + 8, 5, rgb(255, 255, 255, 90));
    }
    tyre(t, tread, hub);
    fillRoundRect(t, sign.x0 + 1, sign.y0 + 1, sign.x1 - 1, sign.y1 - 1, 4, Paint(rgb(255, 250, 230)));
    strokeRoundRect(t, sign.x0 + 1, sign.y0 + 1, sign.x1 - 1, sign.y1 - 1, 4, 2, kInk);
    drawTextCentered(t, "TAXI", sign.x0, sign.y0, sign.x1, sign.y1, 22, kInk);
    fillRect(t, under.x0, under.y0, under.x1, under.y1, Paint(rgb(26, 26, 28)));
    sink.addPng("GL3DData/t/map_taxi01_lod0_256.png", t);

    MeshBuilder m;
    // Lower body, full collision footprint.
    UvRect body[6] = {flipU(uv(side)), uv(side), uv(rear), uv(front), uv(hood), uv(under)};
    m.addBox({-0.9f, -2.2f, 0.22f}, {0.9f, 2.2f, 0.85f}, body, true);
    UvRect cab[6] = {flipU(uv(cabSide)), uv(cabSide), uv(rwind), uv(wind), uv(roof), uv(under)};
    m.addBox({-0.8f, -0.95f, 0.85f}, {0.8f, 1.25f, 1.45f}, cab, false);
    UvRect sg[6] = {uv(hood), uv(hood), uv(sign), uv(sign), uv(hood), uv(hood)};
    m.addBox({-0.28f, 0.05f, 1.45f}, {0.28f, 0.25f, 1.65f}, sg, false);
    for (float x : {-0.79f, 0.79f})
        for (float y : {-1.4f, 1.4f}) addWheel(m, x, y, 0.3f, 0.3f, 0.22f, uv(tread), uv(hub));
    sink.addText("GL3DData/pt/taxi01_taximesh.fixmesh", m.toFixmesh());
}

// ---- van ---------------------------------------------------------------------
// The two long sides get a picture each: the sign must read left to right on both,
// and the cab window must sit at the front (-Y) end whichever way the van drives.
constexpr int kVanTexW = 512, kVanTexH = 256;
UvRect vuv(const R& r) { return uv(r, kVanTexW, kVanTexH); }

// One long side, 256 x 96 px for the box from y = -1.85 (front) to 2.4, z = 0.25 to 2.05.
// frontLeft: the front end is at the left of the picture (the +X side seen from
// outside); otherwise at the right (the -X side).
Canvas vanSide(bool frontLeft) {
    Canvas s(256, 96);
    // x of a point `d` px behind the front end.
    auto X = [frontLeft](float d) { return frontLeft ? d : 256 - d; };
    auto span = [&](float d0, float d1, float y0, float y1, const Paint& p) {
        fillRect(s, std::min(X(d0), X(d1)), y0, std::max(X(d0), X(d1)), y1, p);
    };
    Rgba white = rgb(240, 242, 245), grey = rgb(190, 194, 200), blue = rgb(40, 100, 190), glass = rgb(60, 80, 100);
    panel(s, {0, 0, 256, 96}, white, 4, 12, 1.5f);
    fillRect(s, 0, 56, 256, 66, Paint(blue));
    // Cab door window at the front, above the front wheel; its glare leans back.
    const float w0 = std::min(X(6), X(48)), w1 = std::max(X(6), X(48));
    fillRoundRect(s, w0, 10, w1, 46, 5, Paint::linear({0, 10}, {0, 46}, rgb(120, 150, 170), glass));
    strokeRoundRect(s, w0, 10, w1, 46, 5, 1.5f, shade(grey, 0.7f));
    drawLine(s, X(14), 40, X(30), 16, 4, rgb(255, 255, 255, 80));
    // Cab door and sliding door seams, handles just in front of each rear seam.
    for (float d : {54.0f, 124.0f}) drawLine(s, X(d), 6, X(d), 84, 1.5f, grey);
    span(38, 47, 49, 53, Paint(kInk));
    span(112, 121, 42, 46, Paint(kInk));
    // The sign on the load box, two lines so it stays large enough to read from the fight camera.
    const float t0 = std::min(X(130), X(250)), t1 = std::max(X(130), X(250));
    drawTextCentered(s, "KESTU", t0, 8, t1, 34, 24, blue);
    drawTextCentered(s, "MOVERS", t0, 33, t1, 53, 15, shade(blue, 0.8f));
    // Amber marker at the nose end, red at the tail: the way it drives reads from the side.
    span(0, 7, 66, 74, Paint(rgb(255, 160, 40)));
    span(249, 256, 66, 74, Paint(rgb(220, 30, 30)));
    // Wheel arches over the wheels at y = -1.55 and 1.6 (60 px per unit along the side).
    for (float d : {18.0f, 208.0f}) fillEllipse(s, X(d), 96, 27, 24, Paint(rgb(30, 28, 26)));
    return s;
}

void makeVan(AssetSink& sink) {
    Canvas t(kVanTexW, kVanTexH);
    const R sideL{0, 0, 256, 96}, sideR{256, 0, 512, 96}, wind{0, 96, 128, 160}, grille{128, 96, 256, 136},
        rear{0, 160, 128, 256}, roof{128, 160, 192, 256}, hood{192, 160, 256, 208}, tread{192, 208, 256, 232},
        hub{192, 232, 224, 256}, under{224, 232, 256, 256}, cabSide{128, 136, 256, 160}, spare{256, 96, 512, 256};
    Rgba white = rgb(240, 242, 245), grey = rgb(190, 194, 200), blue = rgb(40, 100, 190), glass = rgb(60, 80, 100);
    blit(t, vanSide(false), int(sideL.x0), int(sideL.y0));
    blit(t, vanSide(true), int(sideR.x0), int(sideR.y0));
    // Windshield, grille (with lights), rear doors, roof, hood.
    fillRect(t, wind.x0, wind.y0, wind.x1, wind.y1, Paint(white));
    fillRoundRect(t, 6, 102, 122, 156, 6, Paint::linear({0, 102}, {0, 156}, rgb(130, 160, 180), glass));
    drawLine(t, 30, 150, 50, 108, 6, rgb(255, 255, 255, 90));
    panel(t, grille, white, 2, 6, 1.5f);
    fillRoundRect(t, 166, 104, 218, 126, 3, Paint(rgb(50, 52, 56)));
    for (float x : {146.0f, 238.0f})
        fillRoundRect(t, x - 10, 104, x + 10, 118, 3, Paint(rgb(255, 250, 220))),
            strokeRoundRect(t, x - 10, 104, x + 10, 118, 3, 1.5f, kInk);
    panel(t, cabSide, white, 2, 3, 1);
    fillRect(t, cabSide.x1 - 8, 142, cabSide.x1 - 2, 150, Paint(rgb(255, 160, 40)));  // indicator at the nose tip
    panel(t, rear, white, 4, 10, 1.5f);
    drawLine(t, 64, 164, 64, 250, 2, grey);
    fillRect(t, 0, 200, 128, 208, Paint(blue));
    for (float x : {10.0f, 118.0f}) fillRoundRect(t, x - 6, 226, x + 6, 244, 2, Paint(rgb(220, 30, 30)));
    fillRect(t, 56, 214, 72, 222, Paint(kInk));
    panel(t, roof, grey, 2, 2, 1);
    for (float y = 172; y < 250; y += 14) fillRect(t, 128, y, 192, y + 3, Paint(rgb(170, 174, 180)));
    panel(t, hood, white, 2, 2, 1);
    tyre(t, tread, hub);
    fillRect(t, under.x0, under.y0, under.x1, under.y1, Paint(rgb(26, 26, 28)));
    // Unused: body colour, so no dark texels bleed into the sides at small mip levels.
    fillRect(t, spare.x0, spare.y0, spare.x1, spare.y1, Paint(white));
    sink.addPng("GL3DData/t/map_van01_lod0.png", t);

    MeshBuilder m;
    // Tall box from just behind the nose to the back, low nose in front of it.
    UvRect box[6] = {vuv(sideR), vuv(sideL), vuv(rear), vuv(wind), vuv(roof), vuv(under)};
    m.addBox({-0.9f, -1.85f, 0.25f}, {0.9f, 2.4f, 2.05f}, box, true);
    // Both nose sides put the right end of their picture (the indicator) at the tip.
    UvRect nose[6] = {flipU(vuv(cabSide)), vuv(cabSide), vuv(under), vuv(grille), vuv(hood), vuv(under)};
    m.addBox({-0.88f, -2.4f, 0.25f}, {0.88f, -1.85f, 0.95f}, nose, true);
    for (float x : {-0.79f, 0.79f})
        for (float y : {-1.55f, 1.6f}) addWheel(m, x, y, 0.32f, 0.32f, 0.22f, vuv(tread), vuv(hub));
    sink.addText("GL3DData/pt/van1_vanmesh.fixmesh", m.toFixmesh());
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(props) {
    assetgen::makeBin(sink);
    assetgen::makePhone(sink);
    assetgen::makeVendors(sink);
    assetgen::makeTaxi(sink);
    assetgen::makeVan(sink);
}
