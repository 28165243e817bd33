// HUD portraits: a 4 x 4 sheet of 64 x 64 head-and-shoulders icons, frame = the
// enemy type's face number. Droid and alien share face 10 in the type table; the
// droid has it and the alien look sits in the spare cell 7.
#include <cmath>

#include "assetsink.h"
#include "canvas.h"
#include "paint.h"

namespace assetgen {
namespace {

// Paints sixteen small portraits and packs them into one PNG. The generator at the end holds a
// table of looks and calls portrait() once per row, with the row's index as the cell. portrait()
// draws the background on one scratch canvas and the figure on another, joins them and copies the
// result into the sheet. All shapes are layered back to front, an ink shape first and a slightly
// smaller coloured one over it, so the order of the drawing calls decides what stays visible.
const Rgba kInk = {30, 20, 12, 255};

// A value added here without its own case or branch in portrait() comes out as the bare human face
// of the default case.
enum class Head { Tiger, Helmet, Cat, Headband, Hair, Robot, Alien, Mask, Ball, Master, TigerMask, Cap };

// What accent colours depends on the head: the whole face for the tigers and the ball, headgear,
// hair or ears for others. Robot, Alien and Master do not read it, so their rows just hold black.
// The skin colour still shows on the neck even where the face ignores it.
struct Look {
    Head head;
    Rgba bg, shirt, skin, accent;
};

void eyes(Canvas& c, float cx, float cy, float gap, float r, Rgba white = {255, 255, 255, 255}) {
    for (int s = -1; s <= 1; s += 2) {
        fillEllipse(c, cx + s * gap, cy, r + 1, r * 1.2f + 1, Paint(kInk));
        fillEllipse(c, cx + s * gap, cy, r, r * 1.2f, Paint(white));
        fillCircle(c, cx + s * gap + s * 0.6f, cy + 0.5f, r * 0.5f, Paint(kInk));
    }
}

// The cell must be 0 to 15, since the sheet has room for four rows of four. Drawing on a 64 x 64
// canvas first clips whatever overshoots, so it cannot reach a neighbouring portrait.
void portrait(Canvas& sheet, int cell, const Look& L) {
    Canvas c(64, 64);
    // Frame: two-tone rounded square, dark outline.
    fillRoundRect(c, 1, 1, 63, 63, 9, Paint(kInk));
    fillRoundRect(c, 3, 3, 61, 61, 7,
                  Paint::linear({0, 3}, {0, 61}, mix(L.bg, {255, 255, 255, 255}, 0.3f), shade(L.bg, 0.75f)));
    // Shoulders and neck.
    Canvas body(64, 64);
    // The ellipses are centred below the canvas bottom, so only their tops show as shoulders.
    fillEllipse(body, 32, 66, 27, 18, Paint(kInk));
    fillEllipse(body, 32, 66, 25, 16, Paint(L.shirt));
    fillEllipse(body, 32, 70, 25, 9, Paint(shade(L.shirt, 0.75f)));
    fillRect(body, 27, 40, 37, 52, Paint(L.skin));
    // The darker strip is the shadow under the chin: a head of height radius 14 ends, with its
    // outline, at 30 + 14 + 2 = 46, just where the strip begins.
    fillRect(body, 27, 46, 37, 52, Paint(shade(L.skin, 0.8f)));
    const float hx = 32, hy = 30;
    Rgba skin = L.skin, skinD = shade(L.skin, 0.78f);
    // Captures body by reference and paints over what is there, so ears go down before this call
    // and faces after it. The translucent ellipse, shifted right and down, shades the side away
    // from the light.
    auto baseHead = [&](float rx, float ry, Rgba col) {
        fillEllipse(body, hx, hy, rx + 2, ry + 2, Paint(kInk));
        fillEllipse(body, hx, hy, rx, ry, Paint(col));
        fillEllipse(body, hx + rx * 0.25f, hy + ry * 0.35f, rx * 0.7f, ry * 0.55f,
                    Paint(withAlpha(shade(col, 0.8f), 90)));
    };
    switch (L.head) {
        case Head::Tiger:
        case Head::TigerMask: {
            for (int s = -1; s <= 1; s += 2) {  // ears
                fillCircle(body, hx + s * 12, hy - 12, 6.5f, Paint(kInk));
                fillCircle(body, hx + s * 12, hy - 12, 5, Paint(L.accent));
                fillCircle(body, hx + s * 12, hy - 12, 2.5f, Paint(rgb(255, 210, 190)));
            }
            baseHead(15, 14, L.accent);
            // Three forehead stripes that lean together slightly: they start 5 apart at the top
            // and end 4 apart.
            for (int i = -1; i <= 1; ++i) drawLine(body, hx + i * 5, hy - 14, hx + i * 4, hy - 8, 2.2f, kInk);
            for (int s = -1; s <= 1; s += 2) {
                drawLine(body, hx + s * 15, hy - 2, hx + s * 9, hy, 2, kInk);
                drawLine(body, hx + s * 15, hy + 4, hx + s * 10, hy + 4, 2, kInk);
            }
            fillEllipse(body, hx, hy + 6, 8, 5.5f, Paint(rgb(255, 250, 240)));
            fillEllipse(body, hx, hy + 3, 2.5f, 1.8f, Paint(kInk));
            eyes(body, hx, hy - 3, 5.5f, 2.6f);
            if (L.head == Head::TigerMask) {
                // The band covers most of the eyes drawn just above, so a smaller pair is painted
                // again on top of it.
                fillRect(body, hx - 15, hy - 6, hx + 15, hy - 0.5f, Paint(withAlpha(rgb(200, 20, 30), 230)));
                eyes(body, hx, hy - 3, 5.5f, 2.2f);
            }
            break;
        }
        case Head::Cat: {
            for (int s = -1; s <= 1; s += 2) {
                std::vector<Vec2> ear = {{hx + s * 4, hy - 12}, {hx + s * 15, hy - 24}, {hx + s * 15, hy - 6}};
                // Stroking before filling lets the fill hide the inner half of the line, leaving a
                // thin outline outside the ear.
                strokePolygon(body, ear, 3, kInk);
                fillPolygon(body, ear, Paint(L.accent));
            }
            baseHead(14, 13, skin);
            fillEllipse(body, hx, hy - 11, 12, 5, Paint(L.accent));
            eyes(body, hx, hy - 1, 5.5f, 2.8f);
            fillCircle(body, hx, hy + 5, 1.8f, Paint(rgb(240, 80, 120)));
            for (int s = -1; s <= 1; s += 2) drawLine(body, hx + s * 4, hy + 6, hx + s * 13, hy + 4, 1.2f, kInk);
            break;
        }
        case Head::Robot: {
            fillRoundRect(body, hx - 15, hy - 15, hx + 15, hy + 13, 5, Paint(kInk));
            fillRoundRect(body, hx - 13, hy - 13, hx + 13, hy + 11, 4,
                          Paint::linear({0, hy - 13}, {0, hy + 11}, rgb(210, 216, 226), rgb(120, 128, 140)));
            // The visor and face use fixed colours; a robot row can vary only the background,
            // shirt and neck.
            fillRoundRect(body, hx - 11, hy - 5, hx + 11, hy + 1, 3, Paint(rgb(20, 30, 40)));
            fillRect(body, hx - 9, hy - 3.5f, hx + 9, hy - 0.5f, Paint(rgb(60, 240, 255)));
            drawLine(body, hx, hy - 15, hx, hy - 21, 2, kInk);
            fillCircle(body, hx, hy - 22, 2.5f, Paint(rgb(60, 240, 255)));
            for (int i = 0; i < 3; ++i)
                fillRect(body, hx - 6 + i * 5, hy + 5, hx - 3 + i * 5, hy + 8, Paint(rgb(70, 76, 88)));
            break;
        }
        case Head::Alien: {
            baseHead(14, 15, skin);
            for (int s = -1; s <= 1; s += 2) {
                fillEllipse(body, hx + s * 6, hy, 5.5f, 7.5f, Paint(kInk));
                fillEllipse(body, hx + s * 6 - s * 0.5f, hy - 1, 3, 3.5f, Paint(rgb(255, 255, 255, 180)));
            }
            drawLine(body, hx - 3, hy + 10, hx + 3, hy + 10, 1.5f, kInk);
            break;
        }
        case Head::Ball: {
            baseHead(15, 15, L.accent);
            // The seam ellipse has the same height radius as the ball, so it touches the top and
            // bottom edges. The eyes come later to lie over the seams.
            strokeEllipse(body, hx, hy, 6, 15, 1.6f, kInk);
            drawLine(body, hx - 15, hy, hx + 15, hy, 1.6f, kInk);
            eyes(body, hx, hy - 5, 6, 2.8f);
            drawLine(body, hx - 5, hy + 7, hx + 5, hy + 7, 2, kInk);
            break;
        }
        // Helmet, Headband, Hair, Cap, Mask and Master share this plain face, and the branches
        // below add their gear over it.
        default: {
            baseHead(13, 14, skin);
            eyes(body, hx, hy + 1, 5, 2.4f);
            drawLine(body, hx - 4, hy + 8, hx + 4, hy + 8, 1.8f, shade(skin, 0.45f));
            fillEllipse(body, hx, hy + 4, 1.8f, 1.3f, Paint(skinD));
            if (L.head == Head::Helmet) {
                std::vector<Vec2> dome = ellipsePoints(hx, hy - 2, 16, 15, 40);
                std::vector<Vec2> top;
                for (auto& p : dome)
                    if (p.y <= hy - 1) top.push_back(p);
                fillPolygon(body, top, Paint(L.accent));
                strokePolygon(body, top, 2, kInk);
                fillRect(body, hx - 17, hy - 3, hx + 17, hy + 0.5f, Paint(shade(L.accent, 0.7f)));
                fillEllipse(body, hx - 6, hy - 10, 4, 2.5f, Paint(rgb(255, 255, 255, 120)));
            } else if (L.head == Head::Headband) {
                fillEllipse(body, hx, hy - 10, 13, 6, Paint(rgb(40, 28, 20)));
                fillRect(body, hx - 14, hy - 7, hx + 14, hy - 3, Paint(L.accent));
                drawLine(body, hx + 13, hy - 5, hx + 19, hy + 3, 2.5f, L.accent);
            } else if (L.head == Head::Hair || L.head == Head::Cap) {
                std::vector<Vec2> hair = {{hx - 14, hy - 2}, {hx - 13, hy - 12}, {hx - 4, hy - 17}, {hx + 8, hy - 16},
                                          {hx + 14, hy - 9}, {hx + 14, hy - 2},  {hx + 9, hy - 8},  {hx - 2, hy - 9}};
                fillPolygon(body, hair, Paint(L.accent));
                strokePolygon(body, hair, 1.8f, kInk);
                // The peak sticks out on the right only, 4 pixels past the hair's edge.
                if (L.head == Head::Cap) fillRect(body, hx - 2, hy - 9, hx + 18, hy - 6, Paint(L.accent));
            } else if (L.head == Head::Mask) {
                // The mask hides most of the shared eyes, so they are drawn again, a little higher
                // and smaller.
                fillRect(body, hx - 13, hy - 4, hx + 13, hy + 3, Paint(L.accent));
                eyes(body, hx, hy - 0.5f, 5, 2.2f);
                fillEllipse(body, hx, hy - 11, 12, 5, Paint(L.accent));
                drawTextCentered(body, "7", hx - 6, hy + 10, hx + 6, hy + 24, 14, {255, 230, 40, 255}, Font::Bold, 1.2f,
                                 kInk);
            } else if (L.head == Head::Master) {
                // The beard also covers the mouth line of the shared face.
                fillEllipse(body, hx, hy + 13, 9, 7, Paint(rgb(240, 240, 235)));
                for (int s = -1; s <= 1; s += 2)
                    drawLine(body, hx + s * 3, hy - 3, hx + s * 9, hy - 4, 2, rgb(240, 240, 235));
            }
            break;
        }
    }
    blit(c, body, 0, 0);
    // The shirt has run over the bottom border by now, so the outline is drawn again last.
    strokeRoundRect(c, 2, 2, 62, 62, 8, 2.5f, kInk);
    // Cells run left to right, then down: cell 7 lands at (192, 64).
    blit(sheet, c, (cell % 4) * 64, (cell / 4) * 64);
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(faces) {
    using namespace assetgen;
    Canvas sheet(256, 256);
    Rgba skin = rgb(246, 196, 150);
    // Each row gives head, background, shirt, skin and accent. The row's position is its cell
    // number, so inserting or moving a row changes which picture a face number shows. A row left
    // out would still be painted, as a Tiger, the enum's zero value.
    const Look looks[16] = {
        {Head::Tiger, rgb(250, 200, 60), rgb(240, 120, 20), skin, rgb(244, 138, 30)},            // 0 TIGER
        {Head::Ball, rgb(110, 150, 230), rgb(230, 60, 40), skin, rgb(236, 120, 40)},             // 1 BALLMAN
        {Head::Cat, rgb(250, 170, 200), rgb(250, 140, 190), skin, rgb(255, 255, 255)},           // 2 KITTYMAN
        {Head::Tiger, rgb(120, 170, 240), rgb(40, 80, 200), skin, rgb(70, 120, 230)},            // 3 blue tiger
        {Head::Helmet, rgb(170, 170, 170), rgb(36, 36, 40), skin, rgb(40, 40, 46)},              // 4 BIKERMAN
        {Head::Headband, rgb(210, 190, 150), rgb(245, 245, 240), skin, rgb(220, 30, 30)},        // 5 KARATEMAN
        {Head::Hair, rgb(120, 200, 110), rgb(250, 250, 250), skin, rgb(90, 60, 30)},             // 6 SOCCERMAN
        {Head::Alien, rgb(150, 90, 190), rgb(120, 50, 160), rgb(130, 210, 90), rgb(0, 0, 0)},    // 7 alien
        {Head::Helmet, rgb(120, 150, 180), rgb(90, 120, 150), skin, rgb(240, 200, 40)},          // 8 PIPEMAN
        {Head::Mask, rgb(255, 120, 100), rgb(220, 30, 30), skin, rgb(220, 30, 30)},              // 9 SEVENMAN
        {Head::Robot, rgb(60, 80, 110), rgb(130, 140, 155), skin, rgb(0, 0, 0)},                 // 10 DROIDMAN
        {Head::Master, rgb(200, 160, 110), rgb(120, 70, 40), rgb(236, 190, 150), rgb(0, 0, 0)},  // 11 master
        {Head::Helmet, rgb(150, 160, 180), rgb(190, 200, 215), skin, rgb(200, 210, 225)},        // 12 metal
        {Head::Hair, rgb(150, 160, 220), rgb(40, 50, 90), skin, rgb(30, 24, 20)},                // 13 school
        {Head::Cap, rgb(230, 160, 90), rgb(60, 110, 170), skin, rgb(200, 60, 40)},               // 14 mechanic
        {Head::TigerMask, rgb(250, 220, 120), rgb(200, 20, 30), skin, rgb(244, 138, 30)},        // 15 tiger hero
    };
    for (int i = 0; i < 16; ++i) portrait(sheet, i, looks[i]);
    sink.addPng("GL3DData/t/face_play.png", sheet);
}
