// The menu sheet "MainUI.plist" + "MainUI.png": the maker logo, the loading
// picture, the caption buttons and the icon buttons of the menus. Caption buttons
// carry no text (the menus put captions on them) and are sized to what the menus
// lay out: level buttons (Button_04) sit four to a row with rows 90 apart, the
// costume and play buttons (Button_03) two columns apart, dialog buttons
// (Button_02) two side by side 50 apart, the options screen's - and + (Button_05)
// square; icon buttons are shown scaled 1.2 to 1.8
// with 60 to 100 between them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetsink.h"
#include "canvas.h"
#include "paint.h"
#include "plist_writer.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = {40, 24, 10, 255};
const Rgba kWhite = {255, 255, 255, 255};

// A chunky rounded button: dark outline, a light upper tone over the base tone,
// a dark lip along the bottom and a gloss line near the top.
Canvas captionButton(int w, int h, Rgba base) {
    Canvas c(w, h);
    const float r = h * 0.32f;
    fillRoundRect(c, 0.5f, 0.5f, w - 0.5f, h - 0.5f, r, Paint(kInk));
    // The lip: base shaded, showing under the face.
    fillRoundRect(c, 4, 4, w - 4, h - 4, r - 3, Paint(shade(base, 0.62f)));
    const float faceBottom = h - 9.0f;
    fillRoundRect(c, 4, 4, w - 4, faceBottom, r - 3, Paint(base));
    // Upper tone: a lighter band with a gently curved lower edge.
    Canvas top(w, h);
    fillRoundRect(top, 4, 4, w - 4, faceBottom, r - 3, Paint(mix(base, kWhite, 0.45f)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (x - w * 0.5f) / (w * 0.5f);
            float edge = 4 + (faceBottom - 4) * (0.52f - 0.06f * u * u);
            Rgba p = top.get(x, y);
            if (p.a && y + 0.5f < edge) c.blend(x, y, p, std::clamp(edge - (y + 0.5f), 0.0f, 1.0f));
        }
    drawLine(c, r * 0.8f, 10, w - r * 0.8f, 10, 3.5f, withAlpha(kWhite, 150));
    fillCircle(c, r * 0.55f + 3, 11, 2.6f, Paint(withAlpha(kWhite, 170)));
    return c;
}

// A round icon button: outline, two-tone face and lip like the caption buttons.
Canvas roundButton(int size, Rgba base) {
    Canvas c(size, size);
    float cx = size * 0.5f, cy = size * 0.5f, R = size * 0.5f - 0.5f;
    fillCircle(c, cx, cy, R, Paint(kInk));
    fillCircle(c, cx, cy + 1.5f, R - 3.5f, Paint(shade(base, 0.62f)));
    fillCircle(c, cx, cy - 1.5f, R - 4.5f, Paint::linear({0, cy - R}, {0, cy + R}, mix(base, kWhite, 0.35f), base));
    strokeEllipse(c, cx, cy - 3, R - 10, R - 11, 2.2f, withAlpha(kWhite, 110));
    return c;
}

// An outlined white shape: the icon glyphs on the round buttons.
void inkPolygon(Canvas& c, const std::vector<Vec2>& pts, Rgba fill = kWhite) {
    strokePolygon(c, pts, 4.5f, kInk);
    fillPolygon(c, pts, Paint(fill));
}
void inkLine(Canvas& c, float x0, float y0, float x1, float y1, float w, Rgba fill = kWhite) {
    drawLine(c, x0, y0, x1, y1, w + 4.5f, kInk);
    drawLine(c, x0, y0, x1, y1, w, fill);
}
std::vector<Vec2> arc(float cx, float cy, float r, float a0, float a1, int n = 24) {
    std::vector<Vec2> p;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / n;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return p;
}
void inkArc(Canvas& c, float cx, float cy, float r, float a0, float a1, float w, Rgba fill = kWhite) {
    std::vector<Vec2> p = arc(cx, cy, r, a0, a1);
    strokePolygon(c, p, w + 4.5f, kInk, false);
    strokePolygon(c, p, w, fill, false);
}

void speaker(Canvas& c, float cx, float cy) {
    inkPolygon(c, {{cx - 13, cy - 5},
                   {cx - 6, cy - 5},
                   {cx + 3, cy - 12},
                   {cx + 3, cy + 12},
                   {cx - 6, cy + 5},
                   {cx - 13, cy + 5}});
}

Canvas soundOn() {
    Canvas c = roundButton(48, rgb(120, 200, 90));
    speaker(c, 22, 23);
    inkArc(c, 24, 23, 8, -0.8f, 0.8f, 2.6f);
    inkArc(c, 24, 23, 14, -0.75f, 0.75f, 2.6f);
    return c;
}

// Drawn over the "on" button at the same size: grey face, speaker and a red cross.
Canvas soundOff() {
    Canvas c = roundButton(48, rgb(170, 170, 170));
    speaker(c, 20, 23);
    inkLine(c, 27, 17, 37, 29, 3.2f, rgb(230, 40, 30));
    inkLine(c, 37, 17, 27, 29, 3.2f, rgb(230, 40, 30));
    return c;
}

Canvas exitButton() {
    Canvas c = roundButton(64, rgb(230, 80, 60));
    // Power mark: an open ring with a bar through its gap.
    inkArc(c, 32, 32, 15, -kPi * 0.5f + 0.65f, kPi * 1.5f - 0.65f, 5);
    inkLine(c, 32, 12, 32, 30, 5);
    return c;
}

Canvas moreButton() {
    Canvas c = roundButton(64, rgb(70, 150, 230));
    for (int i = 0; i < 4; ++i) {
        float x = 19 + (i % 2) * 15, y = 18 + (i / 2) * 15;
        strokeRoundRect(c, x - 1, y - 1, x + 12, y + 12, 4, 4, kInk);
        fillRoundRect(c, x - 1, y - 1, x + 12, y + 12, 4, Paint(i == 3 ? rgb(255, 220, 60) : kWhite));
    }
    return c;
}

Canvas rankingButton() {
    Canvas c = roundButton(64, rgb(170, 100, 220));
    // A podium: the middle step highest, with a star above it.
    const float bx[3] = {15, 26, 38}, bt[3] = {33, 24, 37};
    for (int i = 0; i < 3; ++i) {
        std::vector<Vec2> bar = {{bx[i], bt[i]}, {bx[i] + 11, bt[i]}, {bx[i] + 11, 46}, {bx[i], 46}};
        inkPolygon(c, bar, i == 1 ? rgb(255, 220, 60) : kWhite);
    }
    inkPolygon(c, starPoints(31.5f, 15, 7.5f, 3.4f, 5, -kPi * 0.5f), rgb(255, 220, 60));
    return c;
}

// A gear: the player's options.
Canvas optionsButton() {
    Canvas c = roundButton(64, rgb(90, 170, 180));
    constexpr int kTeeth = 8;
    constexpr float kOuter = 20, kInner = 14.5f, kHole = 6;
    std::vector<Vec2> gear;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: two points out, two in, a quarter of the tooth's turn each.
        const float a = (float(i) + 0.5f) * 2 * kPi / (kTeeth * 4);
        const float r = (i % 4 == 0 || i % 4 == 1) ? kOuter : kInner;
        gear.push_back({32 + std::cos(a) * r, 31 + std::sin(a) * r});
    }
    inkPolygon(c, gear);
    fillCircle(c, 32, 31, kHole + 2.2f, Paint(kInk));
    fillCircle(c, 32, 31, kHole, Paint(rgb(90, 170, 180)));
    return c;
}

Canvas pauseButton() {
    Canvas c = roundButton(64, rgb(250, 180, 50));
    for (int s = -1; s <= 1; s += 2) {
        float x = 32 + s * 7;
        inkPolygon(c, roundRectPoints(x - 4, 19, x + 4, 45, 2.5f));
    }
    return c;
}

// Language buttons show no caption from the menus, so their mark is painted in.
Canvas languageButton(Rgba base, const std::string& mark, Font font, float px) {
    Canvas c(64, 48);
    fillRoundRect(c, 0.5f, 0.5f, 63.5f, 47.5f, 13, Paint(kInk));
    fillRoundRect(c, 3.5f, 3.5f, 60.5f, 44.5f, 10, Paint(shade(base, 0.62f)));
    fillRoundRect(c, 3.5f, 3.5f, 60.5f, 40.5f, 10, Paint::linear({0, 4}, {0, 40}, mix(base, kWhite, 0.35f), base));
    drawTextCentered(c, mark, 4, 4, 60, 41, px, kWhite, font, 2.5f, kInk);
    return c;
}

Canvas lockIcon() {
    Canvas c(32, 40);
    // Shackle, then the body over its feet.
    std::vector<Vec2> sh = arc(16, 16, 8.5f, kPi, 2 * kPi);
    sh.insert(sh.begin(), {7.5f, 20});
    sh.push_back({24.5f, 20});
    strokePolygon(c, sh, 8.5f, kInk, false);
    strokePolygon(c, sh, 4, rgb(200, 205, 215), false);
    fillRoundRect(c, 2, 17, 30, 38, 5, Paint(kInk));
    fillRoundRect(c, 4.5f, 19.5f, 27.5f, 35.5f, 3.5f,
                  Paint::linear({0, 19}, {0, 36}, rgb(255, 214, 90), rgb(205, 140, 30)));
    fillCircle(c, 16, 25.5f, 3, Paint(kInk));
    fillRect(c, 14.8f, 26, 17.2f, 31.5f, Paint(kInk));
    return c;
}

// Maker logo: a simple mark on a white card.
Canvas makerLogo() {
    const int W = 210, H = 238;  // the emblem and the name, tight: the picture shows round them
    // No card: the emblem and the name stand on the loading picture shown
    // under them, each with a dark edge so they read on its dusk colours.
    Canvas c(W, H);
    const float cx = W * 0.5f, cy = 92;
    fillCircle(c, cx, cy + 3, 62, Paint(rgb(20, 10, 24, 140)));  // its shadow
    fillCircle(c, cx, cy, 60, Paint(rgb(40, 40, 48)));
    fillCircle(c, cx, cy, 57, Paint(rgb(230, 90, 30)));
    fillCircle(c, cx, cy, 50, Paint(kWhite));
    // A bold V made of two strokes meeting at the foot, one in each tone.
    std::vector<Vec2> left = {{cx - 38, cy - 30}, {cx - 20, cy - 30}, {cx + 4, cy + 36}, {cx - 10, cy + 36}};
    std::vector<Vec2> right = {{cx + 20, cy - 30}, {cx + 38, cy - 30}, {cx + 10, cy + 36}, {cx - 4, cy + 36}};
    fillPolygon(c, left, Paint(rgb(40, 40, 48)));
    fillPolygon(c, right, Paint(rgb(230, 90, 30)));
    const Rgba edge = rgb(30, 16, 36);
    drawTextCentered(c, "VANTRIK", 0, 168, W, 212, 36, kWhite, Font::Bold, 3, edge);
    drawTextCentered(c, "GAMES", 0, 214, W, 232, 14, rgb(255, 200, 150), Font::Bold, 2, edge);
    return c;
}

// The loading picture: a dojo on a hill against a dusk sky. It is stretched to
// the window, so it is all broad shapes and smooth gradients.
Canvas loadingPicture() {
    const int W = 512, H = 288;
    Canvas c(W, H);
    fillRect(c, 0, 0, W, H, Paint::linear({0, 0}, {0, 190}, rgb(52, 28, 88), rgb(248, 140, 70)));
    fillRect(c, 0, 190, W, H, Paint(rgb(248, 140, 70)));
    fillCircle(c, 330, 176, 58, Paint(rgb(255, 196, 110, 120)));
    fillCircle(c, 330, 176, 40, Paint(rgb(255, 226, 150)));
    for (int i = 0; i < 5; ++i) {  // thin cloud streaks
        float y = 70 + i * 22, x = 40 + (i * 97) % 380;
        fillRoundRect(c, x, y, x + 120 + (i % 3) * 40, y + 5, 2.5f, Paint(rgb(255, 190, 160, 70)));
    }
    const Rgba far = rgb(120, 60, 100), near = rgb(34, 16, 40);
    // Far hills, then the near hill carrying the dojo.
    std::vector<Vec2> hills = {{0, 214}};
    for (int x = 0; x <= W; x += 16)
        hills.push_back({float(x), 206 - 14 * std::sin(x * 0.021f) - 8 * std::sin(x * 0.057f)});
    hills.push_back({float(W), float(H)});
    hills.push_back({0, float(H)});
    fillPolygon(c, hills, Paint(far));
    std::vector<Vec2> hill = {{0, 252}, {120, 238}, {250, 226}, {380, 236}, {512, 250}, {512, 288}, {0, 288}};
    fillPolygon(c, hill, Paint(near));
    // The dojo: stone base, walls, two tiers of roofs with upturned eaves.
    const float dx = 250;
    fillRect(c, dx - 78, 212, dx + 78, 232, Paint(near));
    fillRect(c, dx - 62, 176, dx + 62, 214, Paint(near));
    auto roof = [&](float y, float half, float height) {
        std::vector<Vec2> r = {{dx - half - 14, y - 10},
                               {dx - half, y},
                               {dx + half, y},
                               {dx + half + 14, y - 10},
                               {dx + half * 0.55f, y - height},
                               {dx - half * 0.55f, y - height}};
        fillPolygon(c, r, Paint(near));
    };
    roof(180, 80, 26);
    fillRect(c, dx - 40, 130, dx + 40, 158, Paint(near));
    roof(134, 58, 24);
    fillRect(c, dx - 3, 96, dx + 3, 112, Paint(near));
    // Warm lit windows.
    for (int i = -2; i <= 2; ++i) fillRect(c, dx + i * 22 - 6, 188, dx + i * 22 + 6, 206, Paint(rgb(255, 200, 110)));
    for (int i = -1; i <= 1; ++i) fillRect(c, dx + i * 22 - 5, 138, dx + i * 22 + 5, 152, Paint(rgb(255, 200, 110)));
    // Pines on either side.
    auto pine = [&](float x, float base, float h) {
        fillRect(c, x - 2.5f, base - h * 0.25f, x + 2.5f, base, Paint(near));
        for (int k = 0; k < 3; ++k) {
            float y = base - h * 0.2f - k * h * 0.25f, w = h * (0.34f - k * 0.08f);
            fillPolygon(c, {{x - w, y}, {x + w, y}, {x, y - h * 0.38f}}, Paint(near));
        }
    };
    pine(70, 250, 70);
    pine(110, 244, 52);
    pine(420, 242, 64);
    pine(456, 248, 84);
    // A few birds.
    for (int i = 0; i < 3; ++i) {
        float x = 120 + i * 26, y = 60 + (i % 2) * 10;
        std::vector<Vec2> b = {{x - 7, y - 3}, {x, y + 1}, {x + 7, y - 3}};
        strokePolygon(c, b, 1.8f, near, false);
    }
    return c;
}

struct Item {
    std::string name;
    Canvas pic;
    int x = 0, y = 0;
};

// Shelf packing: the tallest pictures first, left to right, 2 px apart so
// linear filtering never mixes in a neighbour.
int pack(std::vector<Item>& items, int width) {
    std::vector<Item*> order;
    for (Item& it : items) order.push_back(&it);
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->pic.height > b->pic.height; });
    const int pad = 2;
    int x = pad, y = pad, rowH = 0;
    for (Item* it : order) {
        if (x + it->pic.width + pad > width) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        it->x = x;
        it->y = y;
        x += it->pic.width + pad;
        rowH = std::max(rowH, it->pic.height);
    }
    return y + rowH + pad;
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(ui) {
    using namespace assetgen;
    std::vector<Item> items;
    items.push_back({"vantrik.png", makerLogo()});
    items.push_back({"Loading_BG.png", loadingPicture()});
    items.push_back({"Button_02.png", captionButton(224, 80, rgb(150, 218, 110))});
    items.push_back({"Button_03.png", captionButton(256, 80, rgb(255, 206, 70))});
    items.push_back({"Button_04.png", captionButton(176, 80, rgb(255, 178, 120))});
    items.push_back({"Button_05.png", captionButton(80, 80, rgb(255, 178, 120))});
    items.push_back({"Button_EN.png", languageButton(rgb(60, 120, 220), "EN", Font::Bold, 24)});
    items.push_back({"Button_CN.png", languageButton(rgb(220, 60, 50), "中文", Font::Cjk, 22)});
    items.push_back({"Button_Sound_On.png", soundOn()});
    items.push_back({"Button_Sound_Off.png", soundOff()});
    items.push_back({"Button_Exit_Game.png", exitButton()});
    items.push_back({"Button_More_Game.png", moreButton()});
    items.push_back({"Button_Ranking.png", rankingButton()});
    items.push_back({"Button_Options.png", optionsButton()});
    items.push_back({"btn_pause.png", pauseButton()});
    items.push_back({"ico_lock1.png", lockIcon()});

    const int width = 1024;
    int used = pack(items, width);
    int height = 64;
    while (height < used) height *= 2;
    Canvas sheet(width, height);
    std::vector<PlistFrame> frames;
    for (const Item& it : items) {
        blit(sheet, it.pic, it.x, it.y);
        frames.push_back({it.name, it.x, it.y, it.pic.width, it.pic.height});
    }
    sink.addPng("MainUI.png", sheet);
    sink.addText("MainUI.plist", writeSpritePlist(frames, "MainUI.png", width, height));
}
