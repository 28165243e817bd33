// Checks the menu art in the build's loose copy of the generated assets
// against what the front-end reads: the silhouette sheet against its frame
// table, and the menu sheet through the engine's own property-list reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gl/image.h"
#include "platform/base/ref.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"

namespace {

const std::string g_dir = KESTU_LOOSE_ASSETS_DIR;

std::vector<uint8_t> readFile(const std::string& rel) {
    std::ifstream f(g_dir + "/" + rel, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool loadPng(const std::string& rel, engine::Image& img) {
    std::vector<uint8_t> b = readFile(rel);
    return !b.empty() && engine::decodePng(b.data(), b.size(), img);
}

int alphaAt(const engine::Image& img, int x, int y) { return img.rgba[(size_t(y) * img.width + x) * 4 + 3]; }

int inked(const engine::Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += alphaAt(img, x, y) > 16;
    return n;
}

bool pow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

class UiAssets : public ::testing::Test {};

TEST_F(UiAssets, EveryNamedFileExistsAndAtlasesArePowerOfTwo) {
    struct File {
        const char* name;
        bool atlas;
    };
    const File files[] = {{"MainUI.png", true},    {"GL3DData/ui/ui_kestus.png", true},
                          {"Title_EN.png", false}, {"Title_CN.png", false},
                          {"qrcode.png", false},   {"star.png", false}};
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        engine::Image img;
        ASSERT_TRUE(loadPng(f.name, img));
        if (f.atlas) {
            EXPECT_TRUE(pow2(img.width) && pow2(img.height)) << img.width << " x " << img.height;
        }
        EXPECT_GT(inked(img, 0, 0, img.width, img.height), img.width * img.height / 8) << "mostly empty";
    }
    EXPECT_FALSE(readFile("MainUI.plist").empty());
}

TEST_F(UiAssets, TitlesFitBetweenTheTopAndTheQrCard) {
    // The title drops to 50 below the top edge; the QR card is centred at 280 at
    // scale 0.7, on a 640-high screen. Both titles swap in place, so they match.
    engine::Image en, cn, qr;
    ASSERT_TRUE(loadPng("Title_EN.png", en));
    ASSERT_TRUE(loadPng("Title_CN.png", cn));
    ASSERT_TRUE(loadPng("qrcode.png", qr));
    EXPECT_EQ(en.width, cn.width);
    EXPECT_EQ(en.height, cn.height);
    EXPECT_GE(640 - 50 - en.height, 280 + qr.height * 0.7 / 2) << "title overlaps the QR card";
}

// Frame table of the silhouette sheet, as the background state samples it from
// a high-density texture: the rectangles are the texture's own pixels.
struct Rect {
    int x, y, w, h;
};
const Rect kKestus[10] = {{306, 262, 274, 233}, {746, 581, 258, 287}, {2, 2, 358, 228},     {362, 2, 321, 258},
                          {685, 2, 320, 269},   {2, 541, 259, 329},   {520, 581, 224, 295}, {263, 541, 255, 326},
                          {2, 232, 302, 307},   {582, 273, 269, 306}};

TEST_F(UiAssets, SilhouetteFramesArePaintedInsideTheirRectanglesOnly) {
    engine::Image img;
    ASSERT_TRUE(loadPng("GL3DData/ui/ui_kestus.png", img));
    std::vector<int> owner(size_t(img.width) * img.height, -1);
    for (int i = 0; i < 10; ++i) {
        const Rect& r = kKestus[i];
        ASSERT_LE(r.x + r.w, img.width) << "frame " << i;
        ASSERT_LE(r.y + r.h, img.height) << "frame " << i;
        int area = r.w * r.h;
        int ink = inked(img, r.x, r.y, r.x + r.w, r.y + r.h);
        EXPECT_GT(ink, area / 8) << "frame " << i;
        EXPECT_LT(ink, area * 2 / 3) << "frame " << i << " is a block, not a figure";
        // The figure fills its frame: ink reaches close to both side edges or both
        // end edges, so drawn frames have the size the table gives them.
        int left = r.w, right = -1, top = r.h, bottom = -1;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                if (alphaAt(img, r.x + x, r.y + y) > 16) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_TRUE((left <= 8 && right >= r.w - 9) || (top <= 8 && bottom >= r.h - 9)) << "frame " << i;
        // The outermost ring stays clear: linear filtering samples it, and a figure
        // painted off its place shows up there (its own edge or its neighbour's).
        EXPECT_GE(left, 1) << "frame " << i;
        EXPECT_GE(top, 1) << "frame " << i;
        EXPECT_LE(right, r.w - 2) << "frame " << i;
        EXPECT_LE(bottom, r.h - 2) << "frame " << i;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                int& o = owner[size_t(y) * img.width + x];
                EXPECT_EQ(o, -1) << "frames " << o << " and " << i << " overlap";
                o = i;
            }
    }
    int stray = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (owner[size_t(y) * img.width + x] < 0 && alphaAt(img, x, y) > 0) ++stray;
    EXPECT_EQ(stray, 0) << "pixels painted outside every frame";
}

class MainUiSheet : public UiAssets {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadPng("MainUI.png", png));
        plist = readFile("MainUI.plist");
        ASSERT_FALSE(plist.empty());
        // The reader needs no GL: a texture object with the picture's size bounds the frames.
        tex = new engine::Texture2D();
        tex->width = png.width;
        tex->height = png.height;
    }
    void TearDown() override {
        cache().removeSpriteFrames();
        engine::AutoreleasePool::instance().clear();
        if (tex) tex->release();
    }
    static engine::SpriteFrameCache& cache() { return engine::SpriteFrameCache::instance(); }

    engine::Image png;
    std::vector<uint8_t> plist;
    engine::Texture2D* tex = nullptr;
};

const char* const kMainUiFrames[] = {
    "vantrik.png",          "Loading_BG.png",       "Button_02.png",        "Button_03.png",
    "Button_04.png",        "Button_EN.png",        "Button_CN.png",        "Button_Sound_On.png",
    "Button_Sound_Off.png", "Button_Exit_Game.png", "Button_More_Game.png", "Button_Ranking.png",
    "btn_pause.png",        "ico_lock1.png",        "Button_05.png",        "Button_Options.png"};

TEST_F(MainUiSheet, EngineReaderFindsEveryFrameWholeInsideTheTexture) {
    ASSERT_TRUE(cache().addSpriteFramesWithData(plist.data(), plist.size(), tex, "MainUI.plist"));
    EXPECT_EQ(cache().size(), std::size(kMainUiFrames));
    std::vector<int> owner(size_t(png.width) * png.height, -1);
    bool overlap = false;
    for (int i = 0; i < int(std::size(kMainUiFrames)); ++i) {
        const char* name = kMainUiFrames[i];
        SCOPED_TRACE(name);
        engine::SpriteFrame* f = cache().spriteFrameByName(name);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->isRotated());
        engine::Rect r = f->rect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, png.width);
        EXPECT_LE(r.y + r.height, png.height);
        // The reader cuts frames down to the texture; an uncut frame keeps its source size.
        EXPECT_FLOAT_EQ(r.width, f->originalSize().width);
        EXPECT_FLOAT_EQ(r.height, f->originalSize().height);
        int x0 = int(r.x), y0 = int(r.y), x1 = x0 + int(r.width), y1 = y0 + int(r.height);
        EXPECT_GT(inked(png, x0, y0, x1, y1), int(r.width * r.height) / 3) << "frame barely painted";
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                int& o = owner[size_t(y) * png.width + x];
                if (o >= 0 && !overlap) ADD_FAILURE() << name << " overlaps " << kMainUiFrames[o];
                overlap |= o >= 0;
                o = i;
            }
    }
}

TEST_F(MainUiSheet, MetadataNamesTheTextureAndItsSize) {
    std::string text(plist.begin(), plist.end());
    std::string size = "<key>size</key>\n        <string>{" + std::to_string(png.width) + "," +
                       std::to_string(png.height) + "}</string>";
    EXPECT_NE(text.find(size), std::string::npos) << text.substr(text.find("<key>metadata"));
    EXPECT_NE(text.find("<key>textureFileName</key>\n        <string>MainUI.png</string>"), std::string::npos);
    EXPECT_NE(text.find("<key>realTextureFileName</key>\n        <string>MainUI.png</string>"), std::string::npos);
    EXPECT_NE(text.find("<integer>2</integer>"), std::string::npos);
}

TEST_F(MainUiSheet, FramesSizedForTheMenuLayout) {
    ASSERT_TRUE(cache().addSpriteFramesWithData(plist.data(), plist.size(), tex, "MainUI.plist"));
    auto size = [&](const char* n) {
        engine::SpriteFrame* f = cache().spriteFrameByName(n);
        return f ? f->rect() : engine::Rect{};
    };
    // The "off" picture is laid over the "on" button at its origin: same size.
    EXPECT_EQ(size("Button_Sound_Off.png").width, size("Button_Sound_On.png").width);
    EXPECT_EQ(size("Button_Sound_Off.png").height, size("Button_Sound_On.png").height);
    // Level and costume rows are 90 apart; four level buttons share W - 100 of an
    // at least 4:3 window (853 wide), so each is under 188 wide.
    for (const char* b : {"Button_02.png", "Button_03.png", "Button_04.png"}) {
        SCOPED_TRACE(b);
        EXPECT_LT(size(b).height, 90);
        EXPECT_GE(size(b).height, 56) << "too low for a caption";
    }
    EXPECT_LT(size("Button_04.png").width, 188);
    // Corner pixels of a rounded button are clear; its middle is solid.
    engine::Rect r = size("Button_03.png");
    EXPECT_EQ(alphaAt(png, int(r.x), int(r.y)), 0);
    EXPECT_EQ(alphaAt(png, int(r.x + r.width / 2), int(r.y + r.height / 2)), 255);
}

}  // namespace
