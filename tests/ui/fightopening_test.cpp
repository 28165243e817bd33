#include <algorithm>
#include <cstdlib>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "platform/gl/image.h"
#include "screenchecks.h"
#include "fight_ui_fixture.h"

namespace {

// The opening of a fight as the menus start it: the countdown holds the
// fight from its first frame, and the hero's drop-in plays under the first
// number (falling, landing with its step, then standing where the fight
// starts him and drawn), in the dojo and on the street. A fight started
// without the countdown (--fight) drops him in as it runs.
class FightOpeningTest : public FightUiTest {
protected:
    bool readsPixels() const override { return true; }

    // Main menu, level list, costume menu of `level`, play: the countdown's
    // first frame is the next one.
    void playThroughMenus(int level) {
        for (int i = 0; i < kLevelCount; ++i) gameuser3->levels[i].Value(i < 4 ? 400 + i : 0);
        tapToFight(level);
        ASSERT_NE(gameplay3, nullptr);
        ASSERT_NE(child(uitag::kCountdown), nullptr);
    }
    // The picture as it stands, drawn without moving the game on.
    static engine::Image drawn(const char* name) {
        return screencheck::shot(name, [] { engine::Director::instance().drawScene(); });
    }
    // Pixels of a and b that differ clearly: dimmed as it is under the
    // count's backdrop, the hero still changes them by far more than this.
    static int changed(const engine::Image& a, const engine::Image& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
            bool differs = false;
            for (int c = 0; c < 3; ++c) differs |= std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 12;
            n += differs;
        }
        return n;
    }
    // The hero's drop-in under the count, frame by frame: from the top of
    // his fall, through the landing and its step, to standing in view, all
    // while the first number is up; then the fight holds until "Fight" ends
    // the count.
    void expectDropInUnderTheCount() {
        cActor3* hero = gameplay3->player;
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(gamegl3d->paused);
        EXPECT_EQ(hero->actstate, AS_FALLING);
        EXPECT_GT(hero->pos[2], 7.0f);
        audio->effects.clear();
        bool landed = false;
        int frame = 0;
        for (; frame < 40 && (hero->actstate != AS_NONE || !landed); ++frame) {
            frames(1);
            ASSERT_NE(child(uitag::kCountdown), nullptr) << "frame " << frame;
            EXPECT_TRUE(gamegl3d->paused);
            landed = landed || hero->actstate == AS_LANDING;
        }
        EXPECT_TRUE(landed) << "no landing state";
        ASSERT_EQ(hero->actstate, AS_NONE) << "still not standing " << frame << " frames into the count";
        EXPECT_LT(frame, 40);  // the first number stays up for 40 frames
        EXPECT_EQ(hero->pos[0], 0.0f);
        EXPECT_EQ(hero->pos[1], 0.0f);
        EXPECT_EQ(hero->pos[2], 0.0f);
        EXPECT_EQ(hero->gravity, 0.0f);
        EXPECT_NE(std::find(audio->effects.begin(), audio->effects.end(), kStepSound), audio->effects.end())
            << "the landing's step was not heard";
        // Standing, he is drawn under the count: lifted far out of sight, the
        // same frame is another picture.
        const engine::Image with = drawn("opening.png");
        hero->pos[2] = 100;
        const engine::Image without = drawn("opening-without-hero.png");
        hero->pos[2] = 0;
        EXPECT_GT(changed(with, without), 3000) << "the hero is not drawn under the countdown";
        // The rest of the count holds the fight where the opening left it.
        const int held = gameplay3->tick;
        frames(40);
        ASSERT_NE(child(uitag::kCountdown), nullptr);
        EXPECT_EQ(gameplay3->tick, held);
        EXPECT_EQ(hero->actstate, AS_NONE);
    }
    static constexpr const char* kStepSound = "sfx/step_02.mp3";
};

TEST_F(FightOpeningTest, TheHeroDropsInUnderTheDojoCountdownAndFightsFromThere) {
    playThroughMenus(1);
    expectDropInUnderTheCount();
    frames(200);  // 2, 1, "Fight", then the fight runs
    ASSERT_EQ(child(uitag::kCountdown), nullptr);
    EXPECT_FALSE(gamegl3d->paused);
    EXPECT_GT(gameplay3->tick, 60);
    // One drop-in: none after the count.
    EXPECT_NE(gameplay3->player->actstate, AS_FALLING);
    EXPECT_NE(gameplay3->player->actstate, AS_LANDING);
}

TEST_F(FightOpeningTest, TheHeroDropsInUnderTheStreetCountdown) {
    playThroughMenus(kStreetLevel);
    ASSERT_TRUE(gameplay3->def.street());
    expectDropInUnderTheCount();
}

TEST_F(FightOpeningTest, AFightWithoutTheCountdownStillDropsTheHeroIn) {
    menuLayer()->StartFightDirect(0);
    frames(1);
    cActor3* hero = gameplay3->player;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->actstate, AS_FALLING);
    EXPECT_GT(hero->pos[2], 1.0f);
    frames(40);
    EXPECT_EQ(hero->pos[2], 0.0f);
}

}  // namespace
