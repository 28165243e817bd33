// Arena pieces. Street: 4 x 4 ground strips whose surface lies at local z = 1 (the
// stage draws them at z = -1, so the road is at world 0) and 4 x 4 wall tiles from
// local z = -1 to 3 (drawn at z = 1 and 5: the wall rises from 0 to 8). Dojo: a
// 16-unit wall standing on z = 0 and facing -Y, and a 4 x 4 tile of two tatami mats.
#include <cmath>

#include "assetsink.h"
#include "canvas.h"
#include "meshbuilder.h"
#include "paint.h"

namespace assetgen {
namespace {

const Rgba kInk = {28, 22, 18, 255};

void asphalt(Canvas& c, unsigned seed) {
    fillRect(c, 0, 0, 256, 256, Paint(rgb(78, 80, 86)));
    addNoise(c, 0, 0, 256, 256, 16, 0.10f, seed);
    addNoise(c, 0, 0, 256, 256, 3, 0.05f, seed + 7);
}

// Ground strip: a 4 x 4 quad at z, picture top towards +Y. The textures repeat, so a strip
// whose picture does not tile top to bottom (the kerb strip) keeps its coordinates half a
// texel inside its top and bottom rows; else the filter blends the far edge in as a line.
std::string groundQuad(float z, bool tilesVertically) {
    MeshBuilder m;
    const float inset = tilesVertically ? 0 : 0.5f;
    m.addQuad({-2, -2, z}, {2, -2, z}, {2, 2, z}, {-2, 2, z}, uvPixels(0, inset, 256, 256 - inset, 256, 256));
    return m.toFixmesh();
}

void makeStreet(AssetSink& sink) {
    // road_1b: the middle lane strip with the white centre dashes (2 units of every 4).
    Canvas b(256, 256);
    asphalt(b, 11);
    fillRect(b, 64, 122, 192, 134, Paint(rgb(236, 236, 230)));
    sink.addPng("GL3DData/bg/road_1b.png", b);
    // road_1c: a lane strip with the kerb along its +Y edge (top of the picture).
    Canvas c(256, 256);
    asphalt(c, 23);
    fillRect(c, 0, 0, 256, 26, Paint(rgb(176, 174, 168)));
    lightRim(c, 0, 0, 256, 26, 5, 0.35f);
    shadeBand(c, 0, 0, 256, 26, 6, 0.35f);
    for (int x = 0; x < 256; x += 64) fillRect(c, float(x), 0, x + 2.0f, 26, Paint(rgb(120, 118, 112)));
    fillRect(c, 0, 26, 256, 30, Paint(rgb(40, 40, 44)));
    fillRect(c, 0, 40, 256, 48, Paint(rgb(236, 220, 120)));
    sink.addPng("GL3DData/bg/road_1c.png", c);
    // brickground8x45: herringbone-free running-bond pavement, 8 courses per tile.
    Canvas p(256, 256);
    fillRect(p, 0, 0, 256, 256, Paint(rgb(120, 70, 56)));
    for (int row = 0; row < 8; ++row)
        for (int k = -1; k < 5; ++k) {
            float x0 = k * 64.0f + (row % 2) * 32.0f, y0 = row * 32.0f;
            Rgba br = mix(rgb(186, 96, 70), rgb(160, 120, 96), float((row * 7 + k * 3 + 16) % 5) / 5);
            fillRect(p, x0 + 2, y0 + 2, x0 + 62, y0 + 30, Paint(br));
            lightRim(p, x0 + 2, y0 + 2, x0 + 62, y0 + 30, 3, 0.2f);
            shadeBand(p, x0 + 2, y0 + 2, x0 + 62, y0 + 30, 4, 0.2f);
        }
    addNoise(p, 0, 0, 256, 256, 8, 0.08f, 5);
    sink.addPng("GL3DData/bg/brickground8x45.png", p);
    // rockwall_1: stone blocks with two posters.
    Canvas w(256, 256);
    fillRect(w, 0, 0, 256, 256, Paint(rgb(70, 64, 60)));
    for (int row = 0; row < 8; ++row)
        for (int k = -1; k < 5; ++k) {
            float x0 = k * 64.0f + (row % 2) * 32.0f, y0 = row * 32.0f;
            Rgba st = mix(rgb(150, 140, 128), rgb(120, 118, 112), float((row * 5 + k * 11 + 20) % 4) / 4);
            fillRoundRect(w, x0 + 2, y0 + 2, x0 + 62, y0 + 30, 4, Paint(st));
            lightRim(w, x0 + 3, y0 + 2, x0 + 61, y0 + 30, 3, 0.25f);
            shadeBand(w, x0 + 3, y0 + 2, x0 + 61, y0 + 30, 5, 0.25f);
        }
    addNoise(w, 0, 0, 256, 256, 10, 0.08f, 9);
    auto poster = [&](float x0, float y0, float x1, float y1, Rgba bg, Rgba fg, const char* a, const char* b2) {
        fillRect(w, x0 + 3, y0 + 3, x1 + 3, y1 + 3, Paint(rgb(0, 0, 0, 80)));
        fillRect(w, x0, y0, x1, y1, Paint(bg));
        strokePolygon(w, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 2, kInk);
        drawTextCentered(w, a, x0, y0 + 6, x1, y0 + 40, 20, fg, Font::Bold, 1.5f, kInk);
        drawTextCentered(w, b2, x0, y1 - 30, x1, y1 - 6, 13, fg);
        fillCircle(w, (x0 + x1) / 2, (y0 + y1) / 2 + 6, 16, Paint(fg));
        fillCircle(w, (x0 + x1) / 2, (y0 + y1) / 2 + 6, 9, Paint(bg));
    };
    poster(24, 100, 112, 216, rgb(240, 200, 60), rgb(200, 30, 30), "FIGHT", "TONIGHT");
    poster(150, 84, 232, 196, rgb(60, 140, 220), rgb(255, 255, 255), "KESTU", "DOJO");
    sink.addPng("GL3DData/bg/rockwall_1.png", w);

    sink.addText("GL3DData/bg/road_ground1.fixmesh", groundQuad(1, false));
    sink.addText("GL3DData/bg/road_ground2.fixmesh", groundQuad(1, false));
    sink.addText("GL3DData/bg/road_ground3.fixmesh", groundQuad(1, true));
    MeshBuilder wall;
    wall.addQuad({-2, 0, -1}, {2, 0, -1}, {2, 0, 3}, {-2, 0, 3}, uvPixels(0, 0, 256, 256, 256, 256));
    sink.addText("GL3DData/bg/road_wall1.fixmesh", wall.toFixmesh());
}

void makeDojo(AssetSink& sink) {
    // Wall panel: 4 units wide, 6 high, painted on the upper 256 x 384 of the picture.
    Canvas w(256, 512);
    Rgba wood = rgb(150, 92, 50), woodD = rgb(100, 58, 30), woodL = rgb(190, 130, 74), paper = rgb(246, 238, 214);
    fillRect(w, 0, 0, 256, 384, Paint(wood));
    for (int x = 0; x < 256; x += 4) fillRect(w, float(x), 0, x + 1.0f, 384, Paint(withAlpha(woodD, 50)));
    addNoise(w, 0, 0, 256, 384, 12, 0.10f, 4);
    fillRect(w, 0, 0, 256, 40, Paint(woodD));  // beam at the top
    lightRim(w, 0, 0, 256, 40, 4, 0.2f);
    fillRect(w, 0, 300, 256, 384, Paint(woodD));  // wainscot below
    for (int x = 0; x < 256; x += 64) fillRect(w, x + 30.0f, 300, x + 34.0f, 384, Paint(rgb(80, 44, 22)));
    lightRim(w, 0, 300, 256, 384, 4, 0.2f);
    fillRect(w, 0, 0, 14, 384, Paint(woodL));  // half posts at both edges make a full post where panels meet
    fillRect(w, 242, 0, 256, 384, Paint(woodL));
    fillRect(w, 10, 0, 14, 384, Paint(woodD));
    fillRect(w, 242, 0, 246, 384, Paint(woodD));
    // Two paper screens with a lattice.
    for (int s = 0; s < 2; ++s) {
        float x0 = 26 + s * 106.0f, x1 = x0 + 98, y0 = 56, y1 = 288;
        fillRect(w, x0 - 5, y0 - 5, x1 + 5, y1 + 5, Paint(woodD));
        fillRect(w, x0, y0, x1, y1, Paint::linear({0, y0}, {0, y1}, paper, rgb(226, 214, 186)));
        for (int i = 1; i < 4; ++i)
            fillRect(w, x0 + (x1 - x0) * i / 4 - 1.5f, y0, x0 + (x1 - x0) * i / 4 + 1.5f, y1, Paint(woodD));
        for (int j = 1; j < 6; ++j)
            fillRect(w, x0, y0 + (y1 - y0) * j / 6 - 1.5f, x1, y0 + (y1 - y0) * j / 6 + 1.5f, Paint(woodD));
    }
    fillRect(w, 0, 384, 256, 512, Paint(woodD));
    sink.addPng("GL3DData/bg/dojo_wall1.png", w);
    MeshBuilder wall;
    for (int i = 0; i < 4; ++i) {
        float x0 = -8 + 4.0f * i;
        wall.addQuad({x0, 0, 0}, {x0 + 4, 0, 0}, {x0 + 4, 0, 6}, {x0, 0, 6}, uvPixels(0, 0, 256, 384, 256, 512));
    }
    sink.addText("GL3DData/bg/dojo_wall1.fixmesh", wall.toFixmesh());

    // Tatami tile: two mats of 2 x 4 side by side, dark green borders on their long sides.
    Canvas t(256, 256);
    for (int k = 0; k < 2; ++k) {
        float x0 = k * 128.0f, x1 = x0 + 128;
        fillRect(t, x0, 0, x1, 256, Paint(rgb(196, 190, 120)));
        for (int y = 0; y < 256; y += 4) fillRect(t, x0, float(y), x1, y + 1.5f, Paint(rgb(170, 164, 96)));
        fillRect(t, x0, 0, x0 + 12, 256, Paint(rgb(34, 70, 44)));
        fillRect(t, x1 - 12, 0, x1, 256, Paint(rgb(34, 70, 44)));
        fillRect(t, x0 + 4, 0, x0 + 6, 256, Paint(rgb(60, 100, 66)));
        fillRect(t, x1 - 6, 0, x1 - 4, 256, Paint(rgb(60, 100, 66)));
        fillRect(t, x0, 0, x1, 2, Paint(rgb(120, 112, 60)));
        fillRect(t, x0, 254, x1, 256, Paint(rgb(120, 112, 60)));
    }
    addNoise(t, 0, 0, 256, 256, 14, 0.06f, 17);
    sink.addPng("GL3DData/bg/dojo_tatame.png", t);
    sink.addText("GL3DData/bg/dojo_ground1.fixmesh", groundQuad(0, true));
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(stages) {
    assetgen::makeStreet(sink);
    assetgen::makeDojo(sink);
}
