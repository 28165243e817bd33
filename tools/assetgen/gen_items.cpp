// Pick-up items and projectiles: six bullets, two drinks, grenade, money, two
// mushrooms and the energy ball. Items rest on z = 0 and fit a collision circle of
// radius 0.2 (bullets, drinks) or 0.25 (the rest); the energy ball is centred on its
// origin because its bullet definition lifts it by its own offset.
#include <cmath>
#include <string>

#include "assetsink.h"
#include "canvas.h"
#include "meshbuilder.h"
#include "paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = {28, 22, 18, 255};
// Each edge moves in by half a pixel, so a region is addressed from the centres of its outermost
// texels and filtering does not pull in the neighbouring region. For example, px(0, 0, 128, 64)
// spans 0.5 to 127.5 across and 0.5 to 63.5 down. The 128 is the texture size, so every canvas
// mapped through this helper has to be 128 x 128.
UvRect px(float x0, float y0, float x1, float y1) {
    return uvPixels(x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, 128, 128);
}

// Paints one-pixel columns between y0 and y1, overwriting what was there, so details belonging on
// top must be drawn afterwards.
void bands(Canvas& c, float y0, float y1, Rgba light, Rgba dark) {
    // Horizontal light-to-dark gradient across u: as the mesh turns, the lit side moves.
    for (int x = 0; x < 128; ++x) {
        // The cosine completes one period over 128 columns, so the shade matches where the strip's
        // left and right ends meet on a round mesh. It is brightest near x = 26 (0.2 of the width)
        // and darkest near x = 90, half a turn away.
        float t = 0.5f + 0.5f * std::cos((x / 128.0f - 0.2f) * 2 * kPi);
        fillRect(c, float(x), y0, x + 1.0f, y1, Paint(mix(dark, light, t)));
    }
}

// A cartridge: brass case and copper tip, along +Z from 0 to len before `orient`.
void cartridge(AssetSink& sink, const std::string& name, float len, float r, bool upright) {
    MeshBuilder m;
    // The quarter turn sends +Z to -Y, then the shift centres the length on the origin and lifts
    // the axis by one radius so the case touches z = 0. With len 0.28 and r 0.05, the base lands
    // at y = 0.14 and the tip at y = -0.14. This must be set before any part is added.
    if (!upright)
        m.setTransform(Xform::translate(0, len * 0.5f, r) * Xform::rotateX(kPi / 2));  // lies along -Y, tip first
    // The three stacked parts split the length at 0.62 and 0.9. For len 0.4 the case ends at
    // 0.248, the shoulder at 0.36 and the nose at 0.4.
    float caseLen = len * 0.62f;
    m.addCylinder(0, 0, 0, caseLen, r, 10, px(0, 0, 128, 64), px(0, 96, 64, 128), px(0, 96, 64, 128), false, true);
    m.addFrustum(0, 0, caseLen, len * 0.9f, r * 0.92f, r * 0.55f, 10, px(0, 64, 128, 96), px(64, 96, 128, 128),
                 px(64, 96, 128, 128), false, false);
    m.addFrustum(0, 0, len * 0.9f, len, r * 0.55f, r * 0.12f, 10, px(0, 64, 128, 96), px(64, 96, 128, 128),
                 px(64, 96, 128, 128), true, false);
    sink.addText(name, m.toFixmesh());
}

// All six meshes share one texture: brass wall at y 0 to 64, copper wall at 64 to 96, and below
// them the base on the left and the copper end on the right. These regions must agree with the
// px() calls in cartridge().
void makeBullets(AssetSink& sink) {
    Canvas t(128, 128);
    bands(t, 0, 64, rgb(255, 230, 140), rgb(150, 100, 30));
    // A dark groove near the foot of the case, painted over the gradient.
    fillRect(t, 0, 54, 128, 60, Paint(rgb(120, 80, 20)));
    bands(t, 64, 96, rgb(250, 170, 120), rgb(140, 70, 40));
    fillRect(t, 0, 96, 128, 128, Paint(rgb(180, 130, 50)));
    fillCircle(t, 32, 112, 16, Paint(rgb(230, 200, 120)));
    fillCircle(t, 32, 112, 6, Paint(rgb(170, 120, 60)));
    fillRect(t, 64, 96, 128, 128, Paint(rgb(220, 140, 100)));
    sink.addPng("GL3DData/item/bullet.png", t);
    const char* names[3] = {"3", "5", "8"};
    const float lens[3] = {0.28f, 0.34f, 0.4f}, radii[3] = {0.05f, 0.065f, 0.08f};
    // Each size is written twice, lying down under the plain name and standing upright under the
    // name with an "a" suffix.
    for (int i = 0; i < 3; ++i) {
        cartridge(sink, std::string("GL3DData/item/items01_bull") + names[i] + ".fixmesh", lens[i], radii[i], false);
        cartridge(sink, std::string("GL3DData/item/items01_bull") + names[i] + "a.fixmesh", lens[i], radii[i], true);
    }
}

void makeDrinks(AssetSink& sink) {
    Canvas t(128, 128);
    bands(t, 0, 80, rgb(240, 50, 50), rgb(130, 10, 16));
    for (int x = 0; x < 128; ++x) {  // white wave across the can
        // Two whole sine periods fit the width, so the wave meets itself at the seam. Its upper
        // edge swings between y = 38 and 50, which keeps it below the lettering.
        float y = 44 + 6 * std::sin(x / 128.0f * 4 * kPi);
        fillRect(t, float(x), y, x + 1.0f, y + 5, Paint(rgb(255, 255, 255)));
    }
    // The lettering is repeated on each half of the wrap, so one copy faces the viewer from most
    // angles.
    for (int k = 0; k < 2; ++k)
        drawTextCentered(t, "COLA", k * 64.0f, 14, k * 64.0f + 64, 38, 16, rgb(255, 255, 255), Font::Bold, 1.2f,
                         rgb(110, 0, 10));
    // These two metal strips are sampled on their own by the tapered ends of both cans, so their
    // heights must match the px() rows used there.
    fillRect(t, 0, 0, 128, 5, Paint(rgb(200, 200, 205)));
    fillRect(t, 0, 75, 128, 80, Paint(rgb(200, 200, 205)));
    fillRect(t, 0, 80, 128, 128, Paint(rgb(150, 150, 156)));
    fillCircle(t, 24, 104, 22, Paint::radial({20, 100}, 24, rgb(235, 235, 240), rgb(160, 160, 168)));
    fillRoundRect(t, 18, 92, 34, 100, 3, Paint(rgb(90, 90, 96)));
    strokeCircle(t, 24, 104, 21, 2, rgb(120, 120, 126));
    sink.addPng("GL3DData/item/coke.png", t);

    UvRect side = px(0, 0, 128, 80), top = px(0, 80, 48, 128), bot = px(48, 80, 96, 128);
    MeshBuilder can;  // a plain can, 0.36 high
    // Each part starts at the height and radius where the one below ends, so the wall has no gaps.
    // Only the bottom part has a lower cap and only the top part an upper one.
    can.addFrustum(0, 0, 0, 0.03f, 0.15f, 0.17f, 12, px(0, 75, 128, 80), top, bot, false, true);
    can.addCylinder(0, 0, 0.03f, 0.33f, 0.17f, 12, side, top, bot, false, false);
    can.addFrustum(0, 0, 0.33f, 0.37f, 0.17f, 0.14f, 12, px(0, 0, 128, 5), top, bot, true, false);
    sink.addText("GL3DData/item/items01_coke6.fixmesh", can.toFixmesh());
    MeshBuilder big;  // a tall can, 0.46 high
    big.addFrustum(0, 0, 0, 0.03f, 0.16f, 0.18f, 12, px(0, 75, 128, 80), top, bot, false, true);
    big.addCylinder(0, 0, 0.03f, 0.42f, 0.18f, 12, side, top, bot, false, false);
    big.addFrustum(0, 0, 0.42f, 0.46f, 0.18f, 0.15f, 12, px(0, 0, 128, 5), top, bot, true, false);
    sink.addText("GL3DData/item/items01_coke8.fixmesh", big.toFixmesh());
}

void makeGrenade(AssetSink& sink) {
    Canvas t(128, 128);
    bands(t, 0, 80, rgb(130, 150, 70), rgb(50, 62, 28));
    for (int i = 1; i < 8; ++i) fillRect(t, i * 16.0f - 1.5f, 0, i * 16.0f + 1.5f, 80, Paint(rgb(40, 48, 22)));
    for (int j = 1; j < 5; ++j) fillRect(t, 0, j * 16.0f - 1.5f, 128, j * 16.0f + 1.5f, Paint(rgb(40, 48, 22)));
    bands(t, 80, 128, rgb(200, 200, 205), rgb(90, 90, 96));
    sink.addPng("GL3DData/item/grenade.png", t);
    MeshBuilder m;
    // Centre height and vertical radius are both 0.2, so the ball just touches z = 0 and reaches
    // 0.4. The neck starts at 0.36, where the ball is still about 0.096 wide in radius against the
    // neck's 0.07, so the joint is buried.
    m.addSphere({0, 0, 0.2f}, 0.16f, 0.16f, 0.2f, 12, 8, px(0, 0, 128, 80));
    m.addCylinder(0, 0, 0.36f, 0.44f, 0.07f, 8, px(0, 80, 128, 128), px(0, 80, 128, 128), px(0, 80, 128, 128));
    // Lever down one side and the pin ring.
    m.addBox({0.04f, -0.03f, 0.24f}, {0.19f, 0.03f, 0.42f}, px(0, 80, 128, 128), true);
    m.addBox({-0.22f, -0.015f, 0.36f}, {-0.06f, 0.015f, 0.44f}, px(0, 80, 128, 128), true);
    sink.addText("GL3DData/item/items01_grenade.fixmesh", m.toFixmesh());
}

void makeMoney(AssetSink& sink) {
    Canvas t(128, 128);
    fillRect(t, 0, 0, 128, 64, Paint(rgb(110, 180, 100)));
    strokeRoundRect(t, 4, 4, 124, 60, 4, 3, rgb(40, 110, 50));
    fillEllipse(t, 64, 32, 18, 20, Paint(rgb(200, 235, 190)));
    drawTextCentered(t, "$", 46, 12, 82, 52, 28, rgb(30, 100, 40));
    for (float x : {18.0f, 110.0f}) drawTextCentered(t, "50", x - 12, 10, x + 12, 30, 10, rgb(40, 110, 50));
    // Light and dark stripes of two pixels alternate, the second loop filling the gaps left by the
    // first, to look like stacked sheets.
    for (int y = 64; y < 96; y += 4) fillRect(t, 0, float(y), 128, y + 2.0f, Paint(rgb(210, 235, 200)));
    for (int y = 66; y < 96; y += 4) fillRect(t, 0, float(y), 128, y + 2.0f, Paint(rgb(80, 150, 80)));
    fillRect(t, 0, 96, 128, 128, Paint(rgb(250, 245, 225)));
    fillRect(t, 0, 96, 128, 100, Paint(rgb(200, 60, 40)));
    fillRect(t, 0, 124, 128, 128, Paint(rgb(200, 60, 40)));
    sink.addPng("GL3DData/item/bills.png", t);
    MeshBuilder m;
    UvRect top = px(0, 0, 128, 64), edge = px(0, 64, 128, 96), band = px(0, 96, 128, 128);
    // The four side faces come first, then top and bottom.
    UvRect f[6] = {edge, edge, edge, edge, top, top};
    m.addBox({-0.24f, -0.13f, 0}, {0.24f, 0.13f, 0.14f}, f, true);
    UvRect b[6] = {band, band, band, band, band, band};
    // The band stands 0.005 proud of the stack at the sides and top; with coplanar faces the two
    // would flicker against each other.
    m.addBox({-0.05f, -0.135f, -0.005f}, {0.05f, 0.135f, 0.145f}, b, false);
    sink.addText("GL3DData/item/items01_money.fixmesh", m.toFixmesh());
}

void makeMushroom(AssetSink& sink, const char* tex, const char* mesh, Rgba cap, Rgba spot) {
    Canvas t(128, 128);
    bands(t, 0, 80, mix(cap, rgb(255, 255, 255), 0.2f), shade(cap, 0.6f));
    // Spots on the upper half of the cap (the sphere's top maps to v = 0).
    for (int i = 0; i < 6; ++i) {
        // Spots alternate between two rows and span x = 2 to 123, so none is cut by the seam.
        // Their lowest edge is y = 36, clear of the underside colour that starts at 40.
        float x = 10 + i * 21.0f, y = (i % 2) ? 18.0f : 30.0f;
        fillEllipse(t, x, y, 8, 6, Paint(spot));
    }
    // Covers the lower half of the cap gradient, so it has to follow bands().
    fillRect(t, 0, 40, 128, 80, Paint(rgb(250, 235, 200)));  // underside of the cap
    bands(t, 80, 128, rgb(255, 248, 225), rgb(200, 180, 140));
    for (float x : {52.0f, 76.0f}) fillEllipse(t, x, 98, 3, 5, Paint(kInk));  // a face on the stem
    sink.addPng(tex, t);
    MeshBuilder m;
    m.addFrustum(0, 0, 0, 0.24f, 0.11f, 0.09f, 10, px(0, 80, 128, 128), px(0, 80, 128, 128), px(0, 80, 128, 128), false,
                 true);
    // The cap spans z = 0.09 to 0.45 and swallows the top of the stem at 0.24, which is why the
    // stem is built without an upper cap.
    m.addSphere({0, 0, 0.27f}, 0.24f, 0.24f, 0.18f, 14, 8, px(0, 0, 128, 80));
    sink.addText(mesh, m.toFixmesh());
}

void makeHado(AssetSink& sink) {
    Canvas t(128, 128);
    fillRect(t, 0, 0, 128, 128, Paint::linear({0, 0}, {0, 128}, rgb(200, 250, 255), rgb(30, 90, 230)));
    for (int i = 0; i < 4; ++i) {  // swirl streaks that the spin turns
        std::vector<Vec2> s;
        // Each streak moves 4 pixels right and 6.5 down per step, so the first runs from (0, 10)
        // to (64, 114). The slant makes the spin visible, since the background gradient only
        // varies vertically.
        for (int k = 0; k <= 16; ++k) s.push_back({i * 32.0f + k * 4.0f, 10 + k * 6.5f});
        strokePolygon(t, s, 7, rgb(255, 255, 255, 170), false);
    }
    sink.addPng("GL3DData/item/hado.png", t);
    MeshBuilder m;
    m.addSphere({0, 0, 0}, 0.25f, 0.25f, 0.25f, 14, 10, px(0, 0, 128, 128));
    sink.addText("GL3DData/item/items01_hado.fixmesh", m.toFixmesh());
}

}  // namespace
}  // namespace assetgen

// Each maker has its own canvas and mesh builder and shares only the sink, so none depends on
// another's result. The two mushrooms have identical geometry and differ only in colours and
// output names.
KESTU_ASSET_GENERATOR(items) {
    using namespace assetgen;
    makeBullets(sink);
    makeDrinks(sink);
    makeGrenade(sink);
    makeMoney(sink);
    makeMushroom(sink, "GL3DData/item/mushroom1.png", "GL3DData/item/items01_mush1.fixmesh", rgb(60, 190, 70),
                 rgb(240, 255, 230));
    makeMushroom(sink, "GL3DData/item/mushroom2.png", "GL3DData/item/items01_mush2.fixmesh", rgb(225, 40, 40),
                 rgb(255, 255, 255));
    makeHado(sink);
}
