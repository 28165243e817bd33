/*
 * Paints the body texture of one outfit. An index selects a set of colours, cut heights and a
 * pattern, and the painter lays these over the islands of the shared body layout, addressing them
 * by model height and by a fraction of their width. Each region is built from the base fill
 * upwards, with pattern, trims and shading on top, so the order of the calls decides what stays
 * visible. Faces and colour swatches for the attachments go into the same canvas, and a grain over
 * the whole texture comes last.
 */
#include "fighter_skins.h"

#include <algorithm>
#include <cmath>

#include "fighter_body.h"
#include "paint.h"

namespace assetgen {
namespace fighter {

namespace {

// Selects the torso artwork in paintOutfit, and for some values extra marks on arms, legs or neck
// as well. kPlain has to stay first, because a zeroed Outfit relies on it meaning no pattern.
enum Pattern { kPlain, kTiger, kVStripes, kPlates, kChrome, kJersey, kSeven, kStuds, kOveralls, kHoodie, kRobe, kTie };

// Heights are in model space, the same scale as the joint table, so 1.13 is the elbow and 0.48 the
// knee. An alpha of 0 in sock or belt switches that part off.
struct Outfit {
    // primary, secondary and hair also feed the swatches, so they colour head and hand attachments
    // and not just the body.
    Rgba top, sleeve, pants, shoes, skin, glove, primary, secondary, hair;
    float sleeveEnd;  // height (z) where the sleeve ends; above 1.47 means bare arms
    float pantsEnd;   // height where the trouser leg ends
    Rgba sock;        // drawn from the trouser end (or 0.34) down when alpha > 0
    float sockTop;
    Rgba belt;  // alpha 0: none
    Pattern pattern;
    Rgba accent;  // stripes, seams, trims
    // Read only together with kTiger: true gives striped arms and legs, false gives the straight
    // pale side stripe of a tracksuit.
    bool stripesOnLimbs;
};

// Starts from shared defaults (skin-coloured hands, black accent, trousers to the ankle, no socks,
// no belt) which a case overrides where it differs. Top, sleeve, trousers, shoes, primary,
// secondary and pattern have no useful default, so a new case has to set them. An index outside 0
// to 17 gets the hoodie. paintOutfit also tests some indices directly, so renumbering a case means
// changing those tests too.
Outfit outfit(int i) {
    Rgba orange = rgb(240, 128, 24), black = rgb(28, 26, 30), white = rgb(240, 238, 230), skin = rgb(240, 196, 150);
    Outfit o{};
    o.skin = skin;
    o.glove = skin;
    o.hair = rgb(90, 55, 30);
    o.sock = rgb(0, 0, 0, 0);
    o.sockTop = 0.34f;
    o.belt = rgb(0, 0, 0, 0);
    o.accent = black;
    o.sleeveEnd = 1.0f;
    o.pantsEnd = 0.10f;
    switch (i) {
        case 0:  // orange gi, tiger stripes, white belt
            o.top = o.sleeve = o.pants = orange;
            o.shoes = black;
            o.belt = white;
            o.pattern = kTiger;
            o.stripesOnLimbs = true;
            o.primary = orange, o.secondary = white;
            o.sleeveEnd = 1.02f;
            break;
        case 1:  // grey-blue overalls, rusty boots
            o.top = rgb(104, 124, 150);
            o.sleeve = rgb(210, 206, 196);
            o.pants = o.top;
            o.sleeveEnd = 1.28f;
            o.shoes = rgb(150, 72, 36);
            // Copies the shoe colour, so this has to come after shoes is set; the boot shaft is
            // then simply a sock in the same colour.
            o.sock = o.shoes, o.sockTop = 0.26f;
            o.pattern = kOveralls;
            o.accent = rgb(230, 190, 60);
            o.primary = rgb(230, 190, 60), o.secondary = rgb(80, 96, 118);
            break;
        case 2:  // pink and white cat suit, paw gloves
            o.top = o.sleeve = o.pants = rgb(244, 150, 190);
            o.shoes = white;
            o.glove = white;
            o.pattern = kPlain;
            o.accent = white;
            o.belt = white;
            o.primary = rgb(244, 150, 190), o.secondary = white;
            break;
        case 3:  // black leather jacket, jeans, studs
            o.top = o.sleeve = rgb(36, 34, 38);
            o.pants = rgb(60, 90, 150);
            o.shoes = black;
            o.sleeveEnd = 0.95f;
            o.pattern = kStuds;
            o.accent = rgb(200, 204, 210);
            o.belt = rgb(90, 60, 40);
            o.glove = rgb(40, 38, 42);
            o.primary = rgb(40, 40, 44), o.secondary = rgb(200, 204, 210);
            break;
        case 4:  // striped football shirt, shorts, socks
            o.top = o.sleeve = rgb(40, 90, 200);
            o.accent = white;
            o.sleeveEnd = 1.30f;
            o.pants = black;
            o.pantsEnd = 0.62f;
            o.sock = rgb(40, 90, 200), o.sockTop = 0.36f;
            o.shoes = black;
            o.pattern = kVStripes;
            o.primary = rgb(40, 90, 200), o.secondary = white;
            break;
        case 5:  // white gi, black belt
            o.top = o.sleeve = o.pants = white;
            o.sleeveEnd = 1.02f;
            o.pantsEnd = 0.16f;
            o.shoes = skin;
            o.belt = black;
            o.pattern = kPlain;
            o.primary = white, o.secondary = black;
            break;
        case 6:  // droid
            o.top = o.sleeve = o.pants = rgb(150, 158, 172);
            o.skin = rgb(120, 128, 140);
            o.glove = rgb(110, 118, 132);
            o.shoes = rgb(70, 76, 88);
            o.pattern = kPlates;
            o.accent = rgb(60, 230, 240);
            o.sleeveEnd = 0.8f;
            o.primary = rgb(150, 158, 172), o.secondary = rgb(60, 230, 240);
            break;
        case 7:  // green skin, purple suit
            o.skin = o.glove = rgb(120, 200, 90);
            o.top = o.sleeve = o.pants = rgb(120, 60, 170);
            o.sleeveEnd = 1.1f;
            o.shoes = rgb(70, 30, 100);
            o.belt = rgb(230, 190, 60);
            o.pattern = kPlain;
            o.accent = rgb(230, 190, 60);
            o.primary = rgb(120, 60, 170), o.secondary = rgb(230, 190, 60);
            o.hair = rgb(70, 30, 100);
            break;
        case 8:  // red hero suit with a big 7
            o.top = o.sleeve = o.pants = rgb(220, 30, 36);
            o.sleeveEnd = 0.8f;
            o.shoes = rgb(240, 200, 40);
            o.sock = o.shoes, o.sockTop = 0.3f;
            o.glove = rgb(240, 200, 40);
            o.belt = rgb(240, 200, 40);
            o.pattern = kSeven;
            o.accent = rgb(240, 200, 40);
            o.primary = rgb(220, 30, 36), o.secondary = rgb(240, 200, 40);
            break;
        case 9:  // basketball jersey and shorts
            o.top = rgb(250, 200, 40);
            o.sleeve = o.top;
            // At 1.5 the sleeve ends above the 1.47 limit, which leaves the arm bare and
            // suppresses the cuff line.
            o.sleeveEnd = 1.5f;
            o.pants = rgb(110, 50, 150);
            o.pantsEnd = 0.56f;
            o.shoes = white;
            o.sock = white, o.sockTop = 0.24f;
            o.pattern = kJersey;
            o.accent = rgb(110, 50, 150);
            o.skin = rgb(176, 120, 80);
            o.glove = o.skin;
            o.primary = rgb(250, 200, 40), o.secondary = rgb(110, 50, 150);
            break;
        case 10:  // tiger tracksuit
            o.top = o.sleeve = o.pants = orange;
            o.sleeveEnd = 0.9f;
            o.shoes = white;
            o.pattern = kTiger;
            // The stripes stay on the torso; arms and legs get the side stripe instead.
            o.stripesOnLimbs = false;
            o.accent = black;
            o.primary = orange, o.secondary = white;
            break;
        case 11:  // tiger in blue
            o.top = o.sleeve = o.pants = rgb(40, 100, 210);
            o.sleeveEnd = 1.02f;
            o.shoes = black;
            o.belt = white;
            o.pattern = kTiger;
            o.stripesOnLimbs = true;
            o.primary = rgb(40, 100, 210), o.secondary = white;
            break;
        case 12:  // mechanic jumpsuit
            o.top = o.sleeve = o.pants = rgb(54, 74, 120);
            o.sleeveEnd = 1.2f;
            o.shoes = rgb(60, 40, 30);
            o.belt = rgb(120, 75, 40);
            o.pattern = kOveralls;
            o.accent = rgb(240, 120, 30);
            o.primary = rgb(240, 120, 30), o.secondary = rgb(54, 74, 120);
            break;
        case 13:  // school uniform
            o.top = white;
            o.sleeve = white;
            o.sleeveEnd = 1.26f;
            o.pants = rgb(36, 44, 80);
            o.shoes = black;
            o.belt = black;
            o.pattern = kTie;
            o.accent = rgb(200, 30, 40);
            o.primary = rgb(36, 44, 80), o.secondary = rgb(200, 30, 40);
            o.hair = black;
            break;
        case 14:  // chrome armour
            o.top = o.sleeve = o.pants = rgb(196, 204, 216);
            o.skin = rgb(150, 160, 175);
            o.glove = rgb(170, 178, 192);
            o.shoes = rgb(120, 130, 146);
            o.sleeveEnd = 0.8f;
            o.pattern = kChrome;
            o.accent = rgb(60, 110, 220);
            o.primary = rgb(196, 204, 216), o.secondary = rgb(60, 110, 220);
            break;
        case 15:  // old master's robe
            o.top = o.sleeve = o.pants = rgb(130, 40, 36);
            o.sleeveEnd = 0.98f;
            o.shoes = rgb(90, 60, 40);
            o.belt = rgb(230, 190, 60);
            o.pattern = kRobe;
            o.accent = rgb(230, 190, 60);
            o.primary = rgb(130, 40, 36), o.secondary = rgb(230, 190, 60);
            o.hair = rgb(220, 220, 215);
            break;
        case 16:  // full tiger hero suit, cape colours
            o.top = o.sleeve = o.pants = orange;
            o.sleeveEnd = 0.8f;
            o.shoes = rgb(200, 30, 36);
            o.sock = o.shoes, o.sockTop = 0.3f;
            o.glove = rgb(200, 30, 36);
            o.belt = rgb(240, 200, 40);
            o.pattern = kTiger;
            o.stripesOnLimbs = true;
            o.primary = rgb(200, 30, 36), o.secondary = rgb(240, 200, 40);
            break;
        case 17:  // boxing shorts, tiger gloves
            // The bare chest is a top in skin colour, so the torso needs no special fill; the
            // muscle lines are added in paintOutfit under this index.
            o.top = skin;
            o.sleeve = skin;
            o.sleeveEnd = 1.5f;
            o.pants = rgb(200, 30, 36);
            o.pantsEnd = 0.66f;
            o.belt = white;
            o.shoes = rgb(200, 30, 36);
            o.sock = o.shoes, o.sockTop = 0.28f;
            o.glove = orange;
            o.pattern = kPlain;
            o.primary = rgb(200, 30, 36), o.secondary = orange;
            break;
        default:  // 18: hoodie and jeans with a tiger print
            o.top = o.sleeve = rgb(120, 124, 130);
            o.sleeveEnd = 0.92f;
            o.pants = rgb(60, 90, 150);
            o.shoes = white;
            o.pattern = kHoodie;
            o.accent = orange;
            o.primary = rgb(120, 124, 130), o.secondary = orange;
            break;
    }
    return o;
}

// Margin painted beyond an island's edges, so that texture filtering at a seam picks up the
// island's own colour and not the grey background.
constexpr float kBleed = 5;

// Fills the band between two heights across the full width plus the margin. Rows grow downwards
// while heights grow upwards, so tTop gives the smaller y. A band that lies outside the island
// ends with y1 <= y0 and draws nothing.
void fillIsland(Canvas& c, const Island& i, float tTop, float tBot, Rgba col) {
    float y0 = std::max(i.y0 - kBleed, i.row(tTop)), y1 = std::min(i.y1 + kBleed, i.row(tBot));
    // A height at or beyond the island's end extends the fill into the margin as well. Callers
    // pass 9 and -9 to mean the upper and the lower edge.
    if (tTop >= i.top) y0 = i.y0 - kBleed;
    if (tBot <= i.bottom) y1 = i.y1 + kBleed;
    if (y1 > y0) fillRect(c, i.x0 - kBleed, y0, i.x1 + kBleed, y1, col);
}

// The line is centred on the height t and, unlike fillIsland, is not limited to the island, so
// callers must pass a height that lies on it.
void edgeLine(Canvas& c, const Island& i, float t, Rgba col, float w = 2.5f) {
    float y = i.row(t);
    fillRect(c, i.x0 - kBleed, y - w * 0.5f, i.x1 + kBleed, y + w * 0.5f, col);
}

// Tapered tiger stripes coming in from both edges of a region.
void tigerStripes(Canvas& c, float x0, float y0, float x1, float y1, int count, unsigned seed, Rgba col) {
    // The region is cut into count equal rows with one pair of stripes in the middle of each; y0
    // must be the upper edge, or the row height turns negative.
    float h = (y1 - y0) / float(count);
    for (int k = 0; k < count; ++k) {
        float y = y0 + h * (float(k) + 0.5f);
        // One jitter value serves both stripes of a pair, and it depends only on the row and the
        // seed, so a texture comes out the same on each run.
        float jitter = valueNoise(float(k) * 13.0f, float(seed), 1.0f, seed) - 0.5f;
        // With a jitter within half a unit either way, a stripe covers 0.22 to 0.34 of the width,
        // so the two sides do not meet in the middle.
        float len = (x1 - x0) * (0.28f + 0.12f * jitter);
        // This is half the height at the root: a row 20 high gives 5.6, a stripe 11.2 high at the
        // edge. The minimum of 3 keeps stripes visible in narrow rows.
        float th = std::max(3.0f, h * 0.28f);
        for (int side = 0; side < 2; ++side) {
            // Stripes start out in the margin so that they run on over the seam without a gap.
            float xa = side == 0 ? x0 - kBleed : x1 + kBleed;
            float dir = side == 0 ? 1.0f : -1.0f;
            float xb = xa + dir * len;
            // The left tip drops by a quarter row and the right one rises by as much, so a pair
            // looks staggered and not mirrored; the jitter moves both the same way.
            float yb = y + h * 0.25f * (side == 0 ? 1.0f : -1.0f) + jitter * h * 0.3f;
            fillPolygon(c,
                        {{xa, y - th},
                         {xa + dir * len * 0.55f, (y + yb) * 0.5f - th * 0.45f},
                         {xb, yb},
                         {xa + dir * len * 0.55f, (y + yb) * 0.5f + th * 0.45f},
                         {xa, y + th}},
                        col);
        }
    }
}

// Both effects scale with the island's height: an island 200 high gets 16 for the band and 8 for
// the rim. It runs after the torso pattern so that emblems and stripes are shaded along with the
// cloth.
void toon(Canvas& c, const Island& i) {
    shadeBand(c, i.x0 - kBleed, i.y0 - kBleed, i.x1 + kBleed, i.y1 + kBleed, (i.y1 - i.y0) * 0.08f, 0.25f);
    lightRim(c, i.x0 - kBleed, i.y0 - kBleed, i.x1 + kBleed, i.y1 + kBleed, (i.y1 - i.y0) * 0.04f, 0.2f);
}

// Side shading on wrapped limbs: darker towards the back seam.
void limbShade(Canvas& c, const Island& i) {
    // The strips are translucent black, 12% of the width on each side, so they must go on after
    // the limb's colours and exactly once; a second call would darken them further.
    float w = i.x1 - i.x0;
    fillRect(c, i.x0 - kBleed, i.y0 - kBleed, i.x0 + w * 0.12f, i.y1 + kBleed, rgb(0, 0, 0, 50));
    fillRect(c, i.x1 - w * 0.12f, i.y0 - kBleed, i.x1 + kBleed, i.y1 + kBleed, rgb(0, 0, 0, 50));
}

// All four faces go into each outfit's texture, so any head can be combined with any outfit. Only
// the human face depends on the outfit, through its skin colour. The tiger, robot and alien base
// colours equal the orange, metal and green swatches, so keep those pairs in step or the face will
// stand out from the rest of the head.
void paintFaces(Canvas& c, const Outfit& o) {
    const BodyLayout& L = bodyLayout();
    Rgba dark = rgb(30, 24, 24), white = rgb(250, 250, 245);
    // Converts a width fraction and a height to canvas coordinates. Face islands have their own
    // small height scale, with values around 0.05 to 0.27, while feature sizes are given directly
    // in canvas units.
    auto P = [](const Island& i, float u, float z) { return Vec2{i.col(u), i.row(z)}; };
    // Human.
    {
        const Island& f = L.face[kFaceHuman];
        fillRect(c, f.x0 - kBleed, f.y0 - kBleed, f.x1 + kBleed, f.y1 + kBleed, o.skin);
        // s is -1 for the left eye and 1 for the right; multiplying offsets by it mirrors them,
        // here placing the eyes at 0.34 and 0.66 of the width.
        for (int s = -1; s <= 1; s += 2) {
            Vec2 e = P(f, 0.5f + 0.16f * float(s), 0.155f);
            fillEllipse(c, e.x, e.y, 4.2f, 3.2f, white);
            // Shifted a little towards the nose on both sides.
            fillCircle(c, e.x - 0.3f * float(s), e.y, 2.2f, dark);
            Vec2 b = P(f, 0.5f + 0.17f * float(s), 0.19f);
            // The end of each brow nearer the nose sits 2.5 units higher than the outer end.
            drawLine(c, b.x - 4.5f, b.y + (s < 0 ? 1.5f : -1.0f), b.x + 4.5f, b.y + (s < 0 ? -1.0f : 1.5f), 2.2f, dark);
        }
        Vec2 n = P(f, 0.5f, 0.11f);
        drawLine(c, n.x, n.y - 4, n.x + 1.5f, n.y, 1.6f, shade(o.skin, 0.75f));
        Vec2 m = P(f, 0.5f, 0.07f);
        drawLine(c, m.x - 4, m.y, m.x + 4, m.y, 1.8f, rgb(150, 60, 50));
    }
    // Tiger.
    {
        const Island& f = L.face[kFaceTiger];
        Rgba orange = rgb(240, 140, 30);
        fillRect(c, f.x0 - kBleed, f.y0 - kBleed, f.x1 + kBleed, f.y1 + kBleed, orange);
        Vec2 mz = P(f, 0.5f, 0.075f);
        // The muzzle goes on before the nose and mouth, which are drawn over it.
        fillEllipse(c, mz.x, mz.y, 13, 9, white);
        // Three forehead marks pointing down, 14, 10 and 6 wide from top to bottom.
        for (int k = 0; k < 3; ++k) {
            Vec2 s0 = P(f, 0.5f, 0.27f - 0.025f * float(k));
            fillPolygon(c, {{s0.x - 7 + float(k) * 2, s0.y}, {s0.x, s0.y + 6}, {s0.x + 7 - float(k) * 2, s0.y}}, dark);
        }
        for (int s = -1; s <= 1; s += 2) {
            Vec2 e = P(f, 0.5f + 0.17f * float(s), 0.16f);
            fillEllipse(c, e.x, e.y, 4.8f, 3.6f, rgb(250, 230, 80));
            fillEllipse(c, e.x, e.y, 1.6f, 3.2f, dark);
            for (int k = 0; k < 2; ++k) {
                // Cheek stripes begin near the face's edge, and the factor s turns their tips
                // inwards on both sides.
                float x = f.col(s < 0 ? 0.02f : 0.98f), y = f.row(0.14f - 0.04f * float(k));
                fillPolygon(c, {{x, y - 2.5f}, {x - 12.0f * float(s), y}, {x, y + 2.5f}}, dark);
            }
        }
        Vec2 nz = P(f, 0.5f, 0.105f);
        fillPolygon(c, {{nz.x - 4, nz.y - 2}, {nz.x + 4, nz.y - 2}, {nz.x, nz.y + 3}}, rgb(230, 110, 130));
        drawLine(c, nz.x, nz.y + 3, nz.x, nz.y + 7, 1.4f, dark);
        drawLine(c, nz.x - 5, nz.y + 9, nz.x, nz.y + 7, 1.4f, dark);
        drawLine(c, nz.x + 5, nz.y + 9, nz.x, nz.y + 7, 1.4f, dark);
    }
    // Robot: dark visor with glowing eyes and a grille.
    {
        const Island& f = L.face[kFaceRobot];
        fillRect(c, f.x0 - kBleed, f.y0 - kBleed, f.x1 + kBleed, f.y1 + kBleed, rgb(170, 178, 190));
        Vec2 a = P(f, 0.12f, 0.2f), b = P(f, 0.88f, 0.12f);
        fillRoundRect(c, a.x, a.y, b.x, b.y, 3, rgb(30, 36, 48));
        for (int s = -1; s <= 1; s += 2) {
            Vec2 e = P(f, 0.5f + 0.17f * float(s), 0.16f);
            // The translucent halo has to precede the bright core, or it would tint it.
            fillCircle(c, e.x, e.y, 5, rgb(60, 230, 240, 90));
            fillCircle(c, e.x, e.y, 2.6f, rgb(200, 255, 255));
        }
        for (int k = 0; k < 4; ++k) {
            Vec2 g = P(f, 0.5f, 0.09f - 0.015f * float(k));
            drawLine(c, g.x - 8, g.y, g.x + 8, g.y, 1.4f, rgb(60, 66, 80));
        }
    }
    // Alien: huge dark eyes.
    {
        const Island& f = L.face[kFaceAlien];
        fillRect(c, f.x0 - kBleed, f.y0 - kBleed, f.x1 + kBleed, f.y1 + kBleed, rgb(110, 190, 80));
        for (int s = -1; s <= 1; s += 2) {
            Vec2 e = P(f, 0.5f + 0.2f * float(s), 0.15f);
            std::vector<Vec2> eye = ellipsePoints(e.x, e.y, 7.5f, 4.2f, 20);
            for (auto& p : eye) {
                float dy = p.y - e.y;
                // Shears the ellipse sideways in proportion to the distance from its centre line.
                // The top point, 4.2 above the centre, moves about 2.5 outwards and the bottom one
                // as far inwards, so the eyes slant up towards the temples.
                p.x += dy * -0.6f * float(s);
            }
            fillPolygon(c, eye, rgb(16, 16, 24));
            fillCircle(c, e.x + 2.0f * float(s), e.y - 1.5f, 1.4f, rgb(220, 240, 255));
        }
        Vec2 m = P(f, 0.5f, 0.06f);
        drawLine(c, m.x - 3, m.y, m.x + 3, m.y, 1.4f, rgb(40, 80, 30));
    }
}

// Flat colours that attachments sample. Skin, primary, secondary, glove and hair follow the
// outfit; the others are the same in each texture.
void paintSwatches(Canvas& c, const Outfit& o) {
    const BodyLayout& L = bodyLayout();
    Rgba cols[kSwCount];
    cols[kSwSkin] = o.skin;
    cols[kSwWhite] = rgb(240, 238, 232);
    cols[kSwBlack] = rgb(30, 30, 34);
    cols[kSwPrimary] = o.primary;
    cols[kSwSecondary] = o.secondary;
    cols[kSwMetal] = rgb(170, 178, 190);
    cols[kSwRed] = rgb(204, 40, 40);
    cols[kSwCyan] = rgb(60, 230, 240);
    cols[kSwGreen] = rgb(110, 190, 80);
    cols[kSwOrange] = rgb(240, 140, 30);
    cols[kSwBrown] = rgb(120, 75, 40);
    cols[kSwGold] = rgb(230, 190, 60);
    cols[kSwGlove] = o.glove;
    cols[kSwHair] = o.hair;
    cols[kSwPink] = rgb(244, 150, 190);
    // The loop covers all kSwCount entries, so a swatch added to the enum needs its colour
    // assigned above.
    for (int i = 0; i < kSwCount; ++i) {
        // The margin here is 2, not kBleed.
        const auto& s = L.swatch[i];
        fillRect(c, s.x0 - 2, s.y0 - 2, s.x1 + 2, s.y1 + 2, cols[i]);
    }
}

}  // namespace

// Paints in layers: torso base, pattern, torso shading, then arms, legs, feet and neck, then faces
// and swatches, and finally the grain. Later calls cover earlier ones, so moving a step changes
// what shows.
Canvas paintOutfit(int index) {
    const BodyLayout& L = bodyLayout();
    const Outfit o = outfit(index);
    // Whatever no later call covers stays mid grey.
    Canvas c(kBodyTexSize, kBodyTexSize, rgb(128, 128, 128));
    Rgba line = rgb(24, 20, 20);
    const float beltTop = 1.04f, beltBot = 0.98f;

    // Torso: top down to the belt, trousers below.
    for (const Island* t : {&L.torsoFront, &L.torsoBack}) {
        fillIsland(c, *t, 9, beltTop, o.top);
        // Trousers start at the top of the belt, not under it, so an outfit without a belt has no
        // gap between 1.04 and 0.98; the belt is painted over them.
        fillIsland(c, *t, beltTop, -9, o.pants);
        if (o.belt.a) fillIsland(c, *t, beltTop, beltBot, o.belt);
        edgeLine(c, *t, beltTop, shade(o.top, 0.55f));
        if (o.belt.a) edgeLine(c, *t, beltBot, shade(o.pants, 0.55f));
    }
    const Island& F = L.torsoFront;
    const Island& B = L.torsoBack;
    float fw = F.x1 - F.x0;
    switch (o.pattern) {
        case kTiger:
            // The index is part of the seed, and front and back use different offsets, so stripes
            // vary between outfits and between the two sides.
            tigerStripes(c, F.x0, F.row(1.42f), F.x1, F.row(beltTop + 0.02f), 5, 11u + unsigned(index), o.accent);
            tigerStripes(c, B.x0, B.row(1.42f), B.x1, B.row(beltTop + 0.02f), 5, 23u + unsigned(index), o.accent);
            // Two more rows on the trousers, starting just below the belt so that it stays clear.
            tigerStripes(c, F.x0, F.row(beltBot - 0.02f), F.x1, F.row(0.82f), 2, 7u, o.accent);
            // Outfit 10 gets a zip; the other tiger outfits get a slanting lapel that ends at the
            // belt.
            if (index == 10) {  // tracksuit zip
                fillRect(c, F.col(0.49f), F.y0 - kBleed, F.col(0.51f), F.row(beltTop), rgb(240, 238, 230));
            } else {  // gi lapels
                fillPolygon(c,
                            {{F.col(0.3f), F.y0 - kBleed},
                             {F.col(0.38f), F.y0 - kBleed},
                             {F.col(0.56f), F.row(beltTop)},
                             {F.col(0.48f), F.row(beltTop)}},
                            shade(o.top, 0.8f));
            }
            if (index == 16) {  // hero emblem and gold trims
                // Painted over stripes and lapel. The disc, its outline and the letter have to
                // keep this order.
                fillCircle(c, F.col(0.5f), F.row(1.3f), fw * 0.14f, o.secondary);
                strokeCircle(c, F.col(0.5f), F.row(1.3f), fw * 0.14f, 2.5f, line);
                drawTextCentered(c, "K", F.col(0.4f), F.row(1.38f), F.col(0.6f), F.row(1.22f), 26, o.primary);
                // A plain panel in the primary colour that hides the upper back stripes, from 1.47
                // down to 1.10.
                fillRect(c, B.x0 - kBleed, B.row(1.47f), B.x1 + kBleed, B.row(1.10f), o.primary);
            }
            break;
        case kVStripes:
            // Splits the width into sevenths and paints numbers 0, 2, 4 and 6, so both edges end
            // in the accent colour and front and back match at the side seam.
            for (int k = 0; k < 7; k += 2)
                for (const Island* t : {&F, &B})
                    fillRect(c, t->col(float(k) / 7.0f), t->y0 - kBleed, t->col(float(k + 1) / 7.0f), t->row(beltTop),
                             o.accent);
            drawTextCentered(c, "10", B.col(0.3f), B.row(1.40f), B.col(0.7f), B.row(1.18f), 40, rgb(230, 40, 40),
                             Font::Bold, 2, line);
            break;
        case kPlates:
            for (const Island* t : {&F, &B}) {
                for (float z : {1.36f, 1.22f, 1.10f}) edgeLine(*&c, *t, z, o.accent, 2.0f);
                fillRect(c, t->col(0.495f), t->y0 - kBleed, t->col(0.505f), t->row(0.84f), o.accent);
                shadeBand(c, t->col(0.05f), t->row(1.45f), t->col(0.45f), t->row(1.37f), 4, 0.3f);
            }
            // Glow first, bright centre second, as with the robot's eyes.
            fillCircle(c, F.col(0.5f), F.row(1.29f), 9, rgb(60, 230, 240, 120));
            fillCircle(c, F.col(0.5f), F.row(1.29f), 5, rgb(210, 255, 255));
            break;
        case kChrome:
            for (const Island* t : {&F, &B}) {
                // Two translucent white streaks of different strength look like reflections, with
                // the base colour showing through; the seam line comes afterwards and stays crisp.
                fillRect(c, t->col(0.2f), t->y0 - kBleed, t->col(0.32f), t->row(0.84f), rgb(255, 255, 255, 120));
                fillRect(c, t->col(0.36f), t->y0 - kBleed, t->col(0.40f), t->row(0.84f), rgb(255, 255, 255, 80));
                edgeLine(c, *t, 1.18f, shade(o.top, 0.6f), 2.0f);
            }
            fillPolygon(c, {{F.col(0.38f), F.row(1.34f)}, {F.col(0.62f), F.row(1.34f)}, {F.col(0.5f), F.row(1.20f)}},
                        o.accent);
            break;
        case kJersey:
            for (const Island* t : {&F, &B}) {
                // Neck trim across the full width, then 8% strips down each side for the armholes;
                // the numbers go on afterwards.
                fillRect(c, t->x0 - kBleed, t->y0 - kBleed, t->x1 + kBleed, t->row(1.45f), o.accent);
                fillRect(c, t->x0 - kBleed, t->y0 - kBleed, t->col(0.08f), t->row(beltTop), o.accent);
                fillRect(c, t->col(0.92f), t->y0 - kBleed, t->x1 + kBleed, t->row(beltTop), o.accent);
            }
            drawTextCentered(c, "23", F.col(0.25f), F.row(1.38f), F.col(0.75f), F.row(1.16f), 44, o.accent, Font::Bold,
                             2, rgb(255, 255, 255));
            drawTextCentered(c, "23", B.col(0.25f), B.row(1.40f), B.col(0.75f), B.row(1.14f), 50, o.accent, Font::Bold,
                             2, rgb(255, 255, 255));
            break;
        case kSeven:
            drawTextCentered(c, "7", F.col(0.2f), F.row(1.45f), F.col(0.8f), F.row(1.10f), 88, o.accent, Font::Bold, 3,
                             line);
            // Alpha 70 only tints the red of the back.
            fillRect(c, B.x0 - kBleed, B.row(1.45f), B.x1 + kBleed, B.row(1.12f), rgb(240, 200, 40, 70));
            break;
        case kStuds:
            // Open jacket over a white shirt, studs along the lapels and shoulders.
            fillRect(c, F.col(0.36f), F.y0 - kBleed, F.col(0.64f), F.row(beltTop), rgb(236, 236, 230));
            drawLine(c, F.col(0.36f), F.y0, F.col(0.36f), F.row(beltTop), 2.5f, line);
            drawLine(c, F.col(0.64f), F.y0, F.col(0.64f), F.row(beltTop), 2.5f, line);
            for (int k = 0; k < 6; ++k) {
                // Six studs per lapel, from 1.44 down to 1.09; the same loop sets a row across the
                // back from 0.12 to 0.87 of the width.
                float z = 1.44f - 0.07f * float(k);
                fillCircle(c, F.col(0.31f), F.row(z), 3, o.accent);
                fillCircle(c, F.col(0.69f), F.row(z), 3, o.accent);
                fillCircle(c, B.col(0.12f + 0.15f * float(k)), B.row(1.42f), 3, o.accent);
            }
            break;
        case kOveralls:
            // Bib and straps over the shirt colour.
            for (const Island* t : {&F, &B}) {
                // Replaces everything above 1.2 with the shirt colour, then the straps bring the
                // top colour back. The bib needs no fill below 1.2, as the base coat is already
                // there. Outfit 12 has the same colour for sleeve and top, so its straps blend in
                // and it reads as a one-piece suit.
                fillIsland(c, *t, 9, 1.2f, o.sleeve);
                fillRect(c, t->col(0.25f), t->y0 - kBleed, t->col(0.35f), t->row(1.2f), o.top);
                fillRect(c, t->col(0.65f), t->y0 - kBleed, t->col(0.75f), t->row(1.2f), o.top);
            }
            fillRect(c, F.col(0.25f), F.row(1.3f), F.col(0.75f), F.row(1.2f), o.top);
            fillCircle(c, F.col(0.3f), F.row(1.28f), 3, o.accent);
            fillCircle(c, F.col(0.7f), F.row(1.28f), 3, o.accent);
            fillRoundRect(c, F.col(0.4f), F.row(1.26f), F.col(0.6f), F.row(1.15f), 3, shade(o.top, 0.8f));
            // Grime on the front only, around the waist between 1.1 and 0.85; it comes after the
            // bib so that it lies on top.
            addNoise(c, int(F.x0), int(F.row(1.1f)), int(F.x1), int(F.row(0.85f)), 6, 0.12f, 99u + unsigned(index));
            break;
        case kHoodie:
            // The print uses only the middle of the chest, 0.2 to 0.8 of the width, and its fixed
            // seed does not depend on the index.
            tigerStripes(c, F.col(0.2f), F.row(1.36f), F.col(0.8f), F.row(1.12f), 3, 41u, o.accent);
            // The front pocket starts at 1.12, where the print's region ends.
            fillRoundRect(c, F.col(0.25f), F.row(1.12f), F.col(0.75f), F.row(1.04f), 4, shade(o.top, 0.85f));
            drawLine(c, F.col(0.45f), F.y0, F.col(0.43f), F.row(1.36f), 2, rgb(240, 240, 240));
            drawLine(c, F.col(0.55f), F.y0, F.col(0.57f), F.row(1.36f), 2, rgb(240, 240, 240));
            break;
        case kRobe:
            // A single band that crosses from one shoulder to beyond the middle at the belt, so
            // the robe appears wrapped.
            fillPolygon(c,
                        {{F.col(0.25f), F.y0 - kBleed},
                         {F.col(0.4f), F.y0 - kBleed},
                         {F.col(0.62f), F.row(beltTop)},
                         {F.col(0.5f), F.row(beltTop)}},
                        o.accent);
            break;
        case kTie:
            fillPolygon(c,
                        {{F.col(0.46f), F.y0},
                         {F.col(0.54f), F.y0},
                         {F.col(0.57f), F.row(1.12f)},
                         {F.col(0.5f), F.row(1.08f)},
                         {F.col(0.43f), F.row(1.12f)}},
                        o.accent);
            drawLine(c, F.col(0.5f), F.row(1.45f), F.col(0.5f), F.row(beltTop), 1.5f, rgb(190, 190, 190));
            break;
        case kPlain:
        default:
            // Plain outfits share no artwork; the details below are tied to the indices in
            // outfit().
            if (index == 2) {  // cat suit: white belly
                fillEllipse(c, F.col(0.5f), F.row(1.2f), fw * 0.26f, (F.y1 - F.y0) * 0.24f, rgb(250, 246, 246));
                fillCircle(c, B.col(0.5f), B.row(0.86f), 8, rgb(250, 246, 246));  // tail root
            }
            if (index == 17) {  // bare chest with a little muscle shading
                drawLine(c, F.col(0.5f), F.row(1.38f), F.col(0.5f), F.row(1.06f), 1.5f, shade(o.skin, 0.8f));
                drawLine(c, F.col(0.3f), F.row(1.3f), F.col(0.48f), F.row(1.26f), 2, shade(o.skin, 0.8f));
                drawLine(c, F.col(0.7f), F.row(1.3f), F.col(0.52f), F.row(1.26f), 2, shade(o.skin, 0.8f));
            }
            if (index == 5 || index == 7) {  // gi lapels / suit collar
                fillPolygon(c,
                            {{F.col(0.3f), F.y0 - kBleed},
                             {F.col(0.38f), F.y0 - kBleed},
                             {F.col(0.56f), F.row(beltTop)},
                             {F.col(0.48f), F.row(beltTop)}},
                            shade(o.top, 0.85f));
            }
            break;
    }
    // Has to follow the switch, since the patterns would otherwise cover the shading.
    toon(c, F);
    toon(c, B);

    // Arms: sleeve from the shoulder to sleeveEnd, bare skin below.
    for (const Island* a : {&L.armR, &L.armL}) {
        fillIsland(c, *a, 9, o.sleeveEnd, o.sleeve);
        fillIsland(c, *a, o.sleeveEnd, -9, o.skin);
        // At 1.47 and above the arm is bare, so outfits 9 and 17 get no cuff line across the
        // shoulder.
        if (o.sleeveEnd < 1.47f) edgeLine(c, *a, o.sleeveEnd, shade(o.sleeve, 0.6f), 3);
        if (o.pattern == kTiger && o.stripesOnLimbs)
            tigerStripes(c, a->x0, a->row(1.44f), a->x1, a->row(std::max(o.sleeveEnd, 1.0f) + 0.03f), 4, 5u, o.accent);
        if (o.pattern == kTiger && !o.stripesOnLimbs) {  // tracksuit side stripes
            fillRect(c, a->col(0.22f), a->y0 - kBleed, a->col(0.28f), a->row(o.sleeveEnd), rgb(240, 238, 230));
        }
        if (o.pattern == kPlates || o.pattern == kChrome) {
            // The middle line, at 1.13, lies at the height of the elbow joint.
            for (float z : {1.3f, 1.13f, 0.98f}) edgeLine(c, *a, z, o.accent, 1.6f);
        }
        // The trim sits slightly above the cuff line, so both remain visible.
        if (o.pattern == kRobe) edgeLine(c, *a, o.sleeveEnd + 0.03f, o.accent, 5);
        limbShade(c, *a);
    }
    // Legs: trousers to pantsEnd, then skin, socks and boots.
    for (const Island* g : {&L.legR, &L.legL}) {
        fillIsland(c, *g, 9, o.pantsEnd, o.pants);
        fillIsland(c, *g, o.pantsEnd, -9, o.skin);
        // Socks start at the lower of the two heights, so they never cover the trousers. In outfit
        // 4 that is 0.36, below shorts ending at 0.62; in outfit 8 it is 0.10, where the trouser
        // leg ends.
        if (o.sock.a) fillIsland(c, *g, std::min(o.sockTop, o.pantsEnd), -9, o.sock);
        // Full-length trousers end at 0.10 and get no hem line; anything shorter does, such as
        // 0.16 in outfit 5.
        if (o.pantsEnd > 0.11f) edgeLine(c, *g, o.pantsEnd, shade(o.pants, 0.55f), 3);
        if (o.pattern == kTiger && o.stripesOnLimbs)
            tigerStripes(c, g->x0, g->row(0.9f), g->x1, g->row(std::max(o.pantsEnd, 0.2f) + 0.04f), 6, 9u, o.accent);
        if (o.pattern == kTiger && !o.stripesOnLimbs)
            fillRect(c, g->col(0.22f), g->y0 - kBleed, g->col(0.28f), g->y1 + kBleed, rgb(240, 238, 230));
        // A pale hoop from 0.33 to 0.30 in outfit 4; it must come after the sock fill.
        if (o.pattern == kVStripes) fillIsland(c, *g, o.sockTop - 0.03f, o.sockTop - 0.06f, rgb(240, 238, 230));
        if (o.pattern == kPlates || o.pattern == kChrome) {
            edgeLine(c, *g, 0.5f, o.accent, 2);
            // The knee pad is centred at 0.48, the height of the knee joint, and covers the middle
            // of the line at 0.5.
            fillEllipse(c, g->col(0.5f), g->row(0.48f), 8, 6, shade(o.pants, 1.15f));
        }
        if (o.pattern == kOveralls)
            fillRect(c, g->col(0.55f), g->row(0.75f), g->col(0.7f), g->row(0.62f), shade(o.pants, 0.8f));
        limbShade(c, *g);
    }
    // Feet: upper, lighter toe cap, dark sole all round the bottom.
    for (const Island* f : {&L.footR, &L.footL}) {
        fillIsland(c, *f, 9, -9, o.shoes);
        // The outer fifths of the width on both sides are the underside, so together the two dark
        // strips make one sole.
        fillRect(c, f->x0 - kBleed, f->y0 - kBleed, f->col(0.2f), f->y1 + kBleed, shade(o.shoes, 0.45f));
        fillRect(c, f->col(0.8f), f->y0 - kBleed, f->x1 + kBleed, f->y1 + kBleed, shade(o.shoes, 0.45f));
        drawLine(c, f->col(0.2f), f->y0 - kBleed, f->col(0.2f), f->y1 + kBleed, 2, line);
        drawLine(c, f->col(0.8f), f->y0 - kBleed, f->col(0.8f), f->y1 + kBleed, 2, line);
        fillRect(c, f->col(0.35f), f->row(-0.12f), f->col(0.65f), f->row(-0.125f) + 2, shade(o.shoes, 0.7f));
    }
    // Neck.
    fillRect(c, L.neck.x0 - kBleed, L.neck.y0 - kBleed, L.neck.x1 + kBleed, L.neck.y1 + kBleed, o.skin);
    // From the neck joint's height, 1.46, downwards: the hoodie's collar, or a slightly darker
    // skin tone that sets the head off from the body.
    fillRect(c, L.neck.x0 - kBleed, L.neck.row(1.46f), L.neck.x1 + kBleed, L.neck.y1 + kBleed,
             o.pattern == kHoodie ? o.top : shade(o.skin, 0.85f));

    // Faces and swatches come after the body, so the margins of body islands cannot spill over
    // them.
    paintFaces(c, o);
    paintSwatches(c, o);
    // Comes last so that body, faces and swatches all share the same grain; the seed gives each
    // outfit its own.
    addNoise(c, 0, 0, kBodyTexSize, kBodyTexSize, 8, 0.05f, 1234u + unsigned(index));
    return c;
}

}  // namespace fighter
}  // namespace assetgen
