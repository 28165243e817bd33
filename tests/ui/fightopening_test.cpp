#include <cstdlib>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "platform/gl/image.h"
#include "screenchecks.h"
#include "fight_ui_fixture.h"

namespace {

// The opening of a fight as the menus start it: paused under the countdown
// from the first frame, with the hero standing where the fight starts him and
// drawn, in the dojo and on the street. A fight started without the countdown
// (--fight) still drops him in.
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
    static engine::Image drawn() {
        return screencheck::shot("opening.png", [] { frames(1); });
    }
    // Pixels of a and b that differ clearly (more than the countdown's fade
    // in changes between two frames).
    static int changed(const engine::Image& a, const engine::Image& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
            bool differs = false;
            for (int c = 0; c < 3; ++c) differs |= std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 40;
            n += differs;
        }
        return n;
    }
    void expectStandingAndDrawn() {
        cActor3* hero = gameplay3->player;
        ASSERT_NE(hero, nullptr);
        const engine::Image with = drawn();
        EXPECT_TRUE(gamegl3d->paused);
        EXPECT_EQ(hero->pos[0], 0.0f);
        EXPECT_EQ(hero->pos[1], 0.0f);
        EXPECT_EQ(hero->pos[2], 0.0f);
        EXPECT_EQ(hero->gravity, 0.0f);
        EXPECT_EQ(hero->actstate, AS_NONE);
        EXPECT_EQ(hero->movestate, AS_STAND);
        // The same frame with the hero lifted far out of sight: his body
        // made the difference.
        hero->pos[2] = 100;
        const engine::Image without = drawn();
        hero->pos[2] = 0;
        EXPECT_GT(changed(with, without), 3000) << "the hero is not drawn under the countdown";
        EXPECT_GT(with.width, 0);
    }
};

TEST_F(FightOpeningTest, TheHeroStandsInTheDojoFromTheCountdownsFirstFrameAndFightsFromThere) {
    playThroughMenus(1);
    expectStandingAndDrawn();
    frames(200);  // 3, 2, 1, "Fight", then the fight runs
    ASSERT_EQ(child(uitag::kCountdown), nullptr);
    EXPECT_GT(gameplay3->tick, 5);
    // No drop-in after the count: he was on his feet all along.
    EXPECT_NE(gameplay3->player->actstate, AS_FALLING);
    EXPECT_NE(gameplay3->player->actstate, AS_LANDING);
}

TEST_F(FightOpeningTest, TheHeroStandsOnTheStreetFromTheCountdownsFirstFrame) {
    playThroughMenus(kStreetLevel);
    ASSERT_TRUE(gameplay3->def.street());
    expectStandingAndDrawn();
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
