#include <cstdlib>
#include <string>
#include "platform/image.h"
#include "platform/sprite.h"
#include "ui/unlockrules.h"
#include "ui_fixture.h"

namespace {

struct Box {
    float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
};

// A node's bounding box on the screen.
Box worldBox(const engine::Node* n) {
    const engine::Size s = n->contentSize();
    const engine::Affine m = n->nodeToWorld();
    Box box;
    for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height},
                           engine::Vec2{s.width, s.height}}) {
        const engine::Vec2 w = m.apply(p);
        box.l = std::min(box.l, w.x);
        box.r = std::max(box.r, w.x);
        box.b = std::min(box.b, w.y);
        box.t = std::max(box.t, w.y);
    }
    return box;
}

bool inside(const Box& in, const Box& out, float slack) {
    return in.l >= out.l - slack && in.r <= out.r + slack && in.b >= out.b - slack && in.t <= out.t + slack;
}

// The level and costume screens as a player sees them: every text drawn
// with glyphs of its font, every text inside its button and the window, the
// hero drawn and turning. KESTU_UI_SHOTS names a folder to write the
// screens to as PNG files, to be looked at.
class PickScreenTest : public UiTest {
protected:
    void SetUp() override {
        makers.withhero = true;
        UiTest::SetUp();
        toMainMenu();
        frames(40);
    }

    engine::Image shot(const std::string& name) {
        engine::Image img;
        engine::Director::instance().captureNextFrame(&img);
        frames(1);
        if (const char* dir = std::getenv("KESTU_UI_SHOTS")) engine::writePngFile(std::string(dir) + "/" + name, img);
        return img;
    }
    static uint32_t at(const engine::Image& img, int x, int y) {  // y from the bottom
        const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

    // Every bitmap-font text under `node` that is shown: its characters
    // are in its font, and it lies inside the window and inside the image
    // button that holds it.
    void checkTexts(const engine::Node* node, const engine::Node* button) {
        if (!node->isVisible()) return;
        if (auto* l = dynamic_cast<const engine::LabelBMFont*>(node)) {
            for (const auto& letter : l->letters())
                EXPECT_NE(l->font().glyph(letter.cp), nullptr)
                    << "no glyph U+" << std::hex << unsigned(letter.cp) << " in \"" << l->getString() << "\"";
            if (!l->getString().empty()) {
                const Box box = worldBox(l);
                EXPECT_TRUE(inside(box, Box{0, 0, W, H}, 0.5f)) << "\"" << l->getString() << "\" leaves the window";
                if (button) {
                    EXPECT_TRUE(inside(box, worldBox(button), 0.5f))
                        << "\"" << l->getString() << "\" leaves its button";
                }
            }
        }
        const bool isButton = dynamic_cast<const engine::MenuItemSprite*>(node) != nullptr;
        for (const engine::Node* c : node->children()) checkTexts(c, isButton ? node : button);
    }

    void screens(const std::string& language) {
        SCOPED_TRACE(language);
        tapNode(mainItem(uitag::kStartButton));
        frames(20);
        ASSERT_NE(child(uitag::kPickLevel), nullptr);
        checkTexts(child(uitag::kPickLevel), nullptr);
        shot("picklevel_" + language + ".png");
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kFirstLevel + 2));
        frames(50);
        ASSERT_NE(child(uitag::kPickChar), nullptr);
        // A locked costume's details too: its unlock line must fit as well.
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kFirstCostume + 9));
        frames(15);
        checkTexts(child(uitag::kPickChar), nullptr);
        shot("pickcos_locked_" + language + ".png");
        // Too few coins for KittyMan: a red price, and the offer of coins for a video.
        const int money = gameuser3->money.Value();
        gameuser3->money.Value(120);
        menuLayer()->UpdateCoins();
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kFirstCostume + 3));
        frames(15);
        activity->results["onCB_HasReward"] = 1;
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kStartButton));
        frames(2);
        ASSERT_NE(child(uitag::kCoinsForVideoDialog), nullptr);
        checkTexts(child(uitag::kCoinsForVideoDialog), nullptr);
        shot("pickcos_nocoins_" + language + ".png");
        tapNode(button(child(uitag::kCoinsForVideoDialog), AlertLayer::kCancel));
        gameuser3->money.Value(money);
        menuLayer()->UpdateCoins();
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kFirstCostume + 1));
        frames(15);
        checkTexts(child(uitag::kPickChar), nullptr);
        const engine::Image a = shot("pickcos_" + language + ".png");
        frames(40);
        const engine::Image b = shot("pickcos_later_" + language + ".png");
        // The hero stands in the middle, over the green field, and turns.
        const uint32_t green = 0x30c060;
        int hero = 0, moved = 0;
        for (int y = 200; y < 520; y += 4)
            for (int x = int(W / 2) - 120; x < int(W / 2) + 120; x += 4) {
                const uint32_t p = at(a, x, y);
                const int dg = int((p >> 8) & 255) - 0xc0;
                hero += std::abs(dg) > 40 && p != green;
                moved += p != at(b, x, y);
            }
        EXPECT_GT(hero, 200);
        EXPECT_GT(moved, 100);
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kBackButton));
        frames(20);
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kBackButton));
        frames(60);
    }
};

TEST_F(PickScreenTest, LevelAndCostumeScreensInEnglishAndChinese) {
    for (int i = 0; i < 6; ++i) gameuser3->levels[i].Value(40 * (83 + 17 * i) + 7 * i);
    gameuser3->levels[20].Value(40 * 754 + 31);
    gameuser3->bestko.Value(128);
    gameuser3->money.Value(1234);
    screens("en");
    // The same screens after choosing Chinese on the main menu.
    tapNode(mainItem(uitag::kLanguageToggle));
    tapNode(mainItem(uitag::kChinese));
    ASSERT_EQ(g_pLocalizedString->language, 2);
    frames(40);
    screens("zh");
}

}  // namespace
