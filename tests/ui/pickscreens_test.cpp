#include <cstdlib>
#include <string>
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_frame.h"
#include "ui/parts/uipanel.h"
#include "ui/parts/unlockrules.h"
#include "screenchecks.h"
#include "ui_fixture.h"

namespace {

// The level and costume screens as a player sees them: every text drawn
// with glyphs of its font, every text inside its button and the window, the
// hero drawn and turning (tests/ui/screenchecks.h; KESTU_UI_SHOTS names a
// folder to write the screens to, to be looked at).
class PickScreenTest : public UiTest {
protected:
    void SetUp() override {
        makers.withhero = true;
        UiTest::SetUp();
        toMainMenu();
        frames(40);
    }

    engine::Image shot(const std::string& name) {
        return screencheck::shot(name, [] { frames(1); });
    }
    // The pixel at a point in design units (y from the bottom), at whatever
    // size the view draws.
    static uint32_t at(const engine::Image& img, int x, int y) {
        const int px = x * img.width / int(W), py = y * img.height / int(H);
        const uint8_t* p = &img.rgba[(size_t(img.height - 1 - py) * size_t(img.width) + size_t(px)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

    void checkTexts(const engine::Node* node) {
        screencheck::checkTexts(node, nullptr, W, H);
        checkLocksClear(node);
    }
    // No text of a locked button runs under its lock.
    static void checkLocksClear(const engine::Node* menu) {
        const engine::SpriteFrame* lockFrame = engine::SpriteFrameCache::instance().spriteFrameByName("ico_lock1.png");
        for (const engine::Node* b : menu->children()) {
            const engine::Node* lock = nullptr;
            for (const engine::Node* n : b->children())
                if (auto* s = dynamic_cast<const engine::Sprite*>(n))
                    if (s->spriteFrame() == lockFrame) lock = n;
            if (!lock) continue;
            const screencheck::Box l = screencheck::worldBox(lock);
            for (const engine::Node* n : b->children())
                if (auto* t = dynamic_cast<const engine::LabelBMFont*>(n)) {
                    const screencheck::Box box = screencheck::worldBox(t);
                    const bool apart = box.r <= l.l || box.l >= l.r || box.t <= l.b || box.b >= l.t;
                    EXPECT_TRUE(apart) << "\"" << t->getString() << "\" runs under the lock";
                }
        }
    }

    // The selected costume's details stay under the hero's feet while he
    // turns a full round, on their card (shown for the tallest details).
    void checkDetailsClearOfHero() {
        auto* pick = dynamic_cast<cStatePickCos*>(gamegl3d->state);
        ASSERT_NE(pick, nullptr);
        const engine::Node* details = child(uitag::kPickChar)->getChildByTag(uitag::kCostumeDetails);
        ASSERT_NE(details, nullptr);
        bool carded = false;
        for (const engine::Node* c : details->children()) carded |= dynamic_cast<const UIPanel*>(c) != nullptr;
        EXPECT_TRUE(carded) << "the details without their card";
        const int round = int(6.2831853f / cStatePickCos::kSpinPerTick) + 1;
        float lowest = 0;  // the feet's lowest point over the round, design units from the bottom
        for (int t = 0; t < round; t += 8) {
            float box[4];
            ASSERT_TRUE(pick->herobox(box));
            lowest = t == 0 ? H * (1 - box[3]) : std::min(lowest, H * (1 - box[3]));
            frames(8);
        }
        screencheck::eachText(details, [&](const std::string& text, const screencheck::Box& b) {
            EXPECT_LT(b.t, lowest) << "\"" << text << "\" over the hero's feet";
        });
    }

    void screens(const std::string& language) {
        SCOPED_TRACE(language);
        tapNode(mainItem(uitag::kStartButton));
        frames(20);
        ASSERT_NE(child(uitag::kPickLevel), nullptr);
        checkTexts(child(uitag::kPickLevel));
        shot("picklevel_" + language + ".png");
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kFirstLevel + 2));
        frames(50);
        ASSERT_NE(child(uitag::kPickChar), nullptr);
        // A locked costume's details too: its unlock line must fit as well.
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kFirstCostume + 9));
        frames(15);
        checkTexts(child(uitag::kPickChar));
        checkDetailsClearOfHero();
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
        checkTexts(child(uitag::kCoinsForVideoDialog));
        // The card covers the costume buttons round its own (the row is wider
        // than the room between the two columns).
        screencheck::checkDialog(child(uitag::kCoinsForVideoDialog));
        shot("pickcos_nocoins_" + language + ".png");
        tapNode(button(child(uitag::kCoinsForVideoDialog), AlertLayer::kCancel));
        gameuser3->money.Value(money);
        menuLayer()->UpdateCoins();
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kFirstCostume + 1));
        frames(15);
        checkTexts(child(uitag::kPickChar));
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

TEST_F(PickScreenTest, ANewPlayersLockedLevelsKeepTheirCaptionsClearOfTheLocks) {
    for (int language : {0, 2}) {
        if (language == 2) {
            tapNode(mainItem(uitag::kLanguageToggle));
            tapNode(mainItem(uitag::kChinese));
            frames(40);
        }
        tapNode(mainItem(uitag::kStartButton));
        frames(20);
        ASSERT_NE(child(uitag::kPickLevel), nullptr);
        checkTexts(child(uitag::kPickLevel));
        shot(std::string("picklevel_new_") + (language ? "zh" : "en") + ".png");
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kBackButton));
        frames(60);
    }
}

TEST_F(PickScreenTest, LevelAndCostumeScreensInEnglishAndChinese) {
    for (int i = 0; i < 6; ++i) gameuser3->levels[i].Value(40 * (83 + 17 * i) + 7 * i);
    gameuser3->levels[kStreetLevel].Value(40 * 754 + 31);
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
