#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include "fight/base/actortables3.h"
#include "graphics/graph.h"
#include "platform/scene/sprite.h"
#include "ui/parts/unlockrules.h"
#include "ui_fixture.h"

namespace {

std::tuple<int, int, int> rgb(engine::Color3B c) { return {c.r, c.g, c.b}; }

// The level and costume menus driven by taps at their buttons, over the
// real screens (and, with the hero loaded, the real fight).
class PickMenuTest : public UiTest {
protected:
    void SetUp() override {
        makers.withhero = withhero;
        UiTest::SetUp();
        toMainMenu();
        frames(40);
    }
    bool withhero = false;

    void setRecords(const std::set<int>& cleared) {
        for (int i = 0; i < kLevelCount; ++i) gameuser3->levels[i].Value(cleared.count(i) ? 400 + i : 0);
    }
    // Start on the main menu, then wait for the level menu to slide in.
    void openLevels() {
        tapNode(mainItem(uitag::kStartButton));
        frames(15);
        ASSERT_NE(child(uitag::kPickLevel), nullptr);
    }
    engine::MenuItem* levelButton(int level) {
        engine::Node* m = child(uitag::kPickLevel);
        return m ? static_cast<engine::MenuItem*>(m->getChildByTag(uitag::kFirstLevel + level)) : nullptr;
    }
    void backToMainMenu() {
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kBackButton));
        frames(15);
        ASSERT_NE(child(uitag::kMainMenu), nullptr);
    }
    // Pick a level and wait until the play button has sprung up.
    void openCostumes(int level) {
        tapNode(levelButton(level));
        frames(50);
        ASSERT_NE(child(uitag::kPickChar), nullptr);
    }
    engine::MenuItem* charItem(int tag) {
        engine::Node* m = child(uitag::kPickChar);
        return m ? static_cast<engine::MenuItem*>(m->getChildByTag(tag)) : nullptr;
    }
    engine::MenuItem* costume(int c) { return charItem(uitag::kFirstCostume + c); }
    static bool hasLock(const engine::Node* button) {
        for (const engine::Node* n : button->children())
            if (auto* s = dynamic_cast<const engine::Sprite*>(n))
                if (s->spriteFrame() == engine::SpriteFrameCache::instance().spriteFrameByName("ico_lock1.png"))
                    return true;
        return false;
    }
    cGameState* screen() const { return gamegl3d->state; }
    std::string detailsLine() {
        engine::Node* d = charItem(uitag::kCostumeDetails);
        if (!d) return "";
        // The last line sits 20 under the description (the card under the
        // lines is no text).
        for (engine::Node* n : d->children())
            if (dynamic_cast<engine::LabelBMFont*>(n) && n->position().y < 0) return textOf(n);
        return "";
    }
};

TEST_F(PickMenuTest, LevelsOpenByTheRecordsBeforeThem) {
    const struct {
        const char* what;
        std::set<int> cleared;
        std::set<int> open;  // 20 is the street
    } cases[] = {
        {"nothing cleared", {}, {0}},
        {"levels 1 to 3 cleared", {0, 1, 2}, {0, 1, 2, 3}},
        {"levels 1 to 4 cleared: the street opens", {0, 1, 2, 3}, {0, 1, 2, 3, 4, 20}},
        {"records on levels 1 and 6 only", {0, 5}, {0, 1, 5, 6, 20}},
        {"only a street record", {20}, {0, 20}},
        {"everything cleared",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRecords(c.cleared);
        openLevels();
        EXPECT_TRUE(dynamic_cast<cStatePickLevel*>(screen()));
        for (int i = 0; i <= kStreetLevel; ++i) {
            engine::MenuItem* b = levelButton(i);
            ASSERT_NE(b, nullptr) << i;
            const bool open = c.open.count(i) != 0;
            EXPECT_EQ(hasLock(b), !open) << "level " << i;
            EXPECT_EQ(unlock::levelopen(*gameuser3, i), open) << "level " << i;
        }
        // A tap on the first locked level opens nothing; it is answered.
        for (int i = 0; i <= kStreetLevel; ++i)
            if (!c.open.count(i)) {
                const size_t sounds = audio->effects.size();
                tapNode(levelButton(i));
                frames(2);
                EXPECT_EQ(child(uitag::kPickChar), nullptr) << "level " << i;
                ASSERT_EQ(audio->effects.size(), sounds + 1) << "level " << i;
                EXPECT_EQ(audio->effects.back(), uisound::kLocked) << "level " << i;
                break;
            }
        backToMainMenu();
        EXPECT_TRUE(dynamic_cast<cStateTitle*>(screen()));
    }
}

// A locked level's tap: the locked sound and a short sideways shake that
// leaves the button exactly where it was, a second tap mid-shake included.
// An open level's button never shakes.
TEST_F(PickMenuTest, ALockedLevelShakesAndSoundsAndComesBackToItsPlace) {
    setRecords({});
    openLevels();
    frames(20);  // the menu has slid in
    for (int level : {1, kStreetLevel}) {
        SCOPED_TRACE(level);
        engine::MenuItem* b = levelButton(level);
        ASSERT_NE(b, nullptr);
        const engine::Vec2 home = b->position();
        const size_t sounds = audio->effects.size();
        tapNode(b);
        ASSERT_EQ(audio->effects.size(), sounds + 1);
        EXPECT_EQ(audio->effects.back(), uisound::kLocked);
        float widest = 0;
        for (int f = 0; f < 40 && b->runningActions() > 0; ++f) {
            frames(1);
            widest = std::max(widest, std::abs(b->position().x - home.x));
            EXPECT_EQ(b->position().y, home.y);
            if (f == 5) tapNode(b);  // again, while it swings
        }
        EXPECT_EQ(b->runningActions(), 0u) << "the shake goes on";
        EXPECT_GT(widest, 2) << "no visible shake";
        EXPECT_LT(widest, 20) << "a shake that leaves its place";
        EXPECT_EQ(b->position().x, home.x);
        EXPECT_EQ(b->position().y, home.y);
        EXPECT_EQ(audio->effects.size(), sounds + 2);
        EXPECT_EQ(child(uitag::kPickChar), nullptr);
    }
    engine::MenuItem* open = levelButton(0);
    const size_t sounds = audio->effects.size();
    tapNode(open);
    EXPECT_EQ(open->runningActions(), 0u);
    ASSERT_GT(audio->effects.size(), sounds);
    EXPECT_NE(audio->effects.back(), uisound::kLocked);
}

TEST_F(PickMenuTest, ClearedLevelsShowTheirBestResult) {
    gameuser3->levels[0].Value(40 * 125 + 18);  // 2 min 5.45 s
    gameuser3->levels[kStreetLevel].Value(40 * 61);
    gameuser3->bestko.Value(17);
    openLevels();
    auto lines = [](engine::Node* b) {
        std::vector<std::string> t;
        for (engine::Node* n : b->children())
            if (auto* l = dynamic_cast<engine::LabelBMFont*>(n)) t.push_back(l->getString());
        return t;
    };
    EXPECT_EQ(lines(levelButton(0)), (std::vector<std::string>{"1", "02'05\"45"}));
    EXPECT_EQ(lines(levelButton(1)), (std::vector<std::string>{"2"}));
    EXPECT_EQ(lines(levelButton(20)),
              (std::vector<std::string>{g_pLocalizedString->GetString("levelHk"), "01'01\"00 - KO:17"}));
    // Every caption stays inside its button.
    for (int i = 0; i <= kStreetLevel; ++i) {
        engine::MenuItem* b = levelButton(i);
        for (engine::Node* n : b->children())
            if (dynamic_cast<engine::LabelBMFont*>(n)) {
                EXPECT_LE(n->contentSize().width * n->scaleX(), b->contentSize().width) << i;
            }
    }
    const std::string coins = textOf(
        static_cast<engine::MenuItemLabel*>(child(uitag::kPickLevel)->getChildByTag(uitag::kCoinCounter))->label());
    EXPECT_EQ(coins, "$:100k");
}

TEST_F(PickMenuTest, PickingALevelBringsTheCostumeScreenAndBackLeadsToTheLevels) {
    setRecords({0, 1});
    openLevels();
    const int clicks = audio->effectsPlayed;
    openCostumes(2);
    EXPECT_EQ(gamegl3d->level, 2);
    EXPECT_TRUE(dynamic_cast<cStatePickCos*>(screen()));
    EXPECT_EQ(child(uitag::kPickLevel), nullptr);  // slid out and gone
    EXPECT_EQ(audio->effectsPlayed, clicks + 1);   // only the costume's selection clicks
    const std::string line =
        textOf(static_cast<engine::MenuItemLabel*>([&] {
                   for (engine::Node* n : child(uitag::kPickChar)->children())
                       if (auto* l = dynamic_cast<engine::MenuItemLabel*>(n))
                           if (textOf(l->label()) == int2str(3, g_pLocalizedString->GetString("LevelDesc"))) return n;
                   return static_cast<engine::Node*>(nullptr);
               }())
                   ->label());
    EXPECT_EQ(line, int2str(3, g_pLocalizedString->GetString("LevelDesc")));
    // The play button has sprung up to 50 above the bottom.
    EXPECT_NEAR(charItem(uitag::kStartButton)->position().y, 50, 1);
    tapNode(charItem(uitag::kBackButton));
    frames(15);
    EXPECT_EQ(child(uitag::kPickChar), nullptr);
    ASSERT_NE(child(uitag::kPickLevel), nullptr);
    EXPECT_TRUE(dynamic_cast<cStatePickLevel*>(screen()));
    EXPECT_NEAR(child(uitag::kPickLevel)->position().x, 0, 0.5);
}

TEST_F(PickMenuTest, CostumesOpenByProgressRecordOrOwnership) {
    const struct {
        const char* what;
        std::set<int> cleared;
        std::set<int> owned;
        std::set<int> open;
    } cases[] = {
        {"new player: Tiger Boy only", {}, {}, {0}},
        {"levels 1 to 4 cleared", {0, 1, 2, 3}, {}, {0, 1, 2}},
        {"a record on the unlock level alone", {6}, {}, {0, 3}},
        {"owned before", {}, {7}, {0, 7}},
        {"everything cleared",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         {},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRecords(c.cleared);
        for (int k = 0; k < kCostumeCount; ++k) gameuser3->costumes[k].Value(c.owned.count(k) ? 1 : 0);
        gameuser3->costume = 0;
        menuLayer()->LoadSelectChar();
        frames(50);
        for (int k = 0; k < kCostumeCount; ++k) {
            engine::MenuItem* b = costume(k);
            ASSERT_NE(b, nullptr) << k;
            const bool open = c.open.count(k) != 0;
            EXPECT_EQ(hasLock(b), !open) << k;
            EXPECT_EQ(b->getChildByTag(uitag::kPrice) != nullptr, open) << k;
            // Building the menu keeps every costume reached.
            EXPECT_EQ(gameuser3->costumes[k].Value() == 1, open) << k;
            if (!open) {
                EXPECT_EQ(rgb(b->color()), rgb(uicolor::kGrey)) << k;
            }
        }
        EXPECT_EQ(rgb(costume(0)->color()), rgb(uicolor::kYellow));  // the selected one
        EXPECT_EQ(textOf(costume(0)->getChildByTag(uitag::kPrice)), "$0K");
    }
    // Reached once, kept: without the records the costumes stay open.
    setRecords({});
    menuLayer()->LoadSelectChar();
    frames(50);
    for (int k = 0; k < kCostumeCount; ++k) EXPECT_FALSE(hasLock(costume(k))) << k;
}

TEST_F(PickMenuTest, SelectingALockedCostumeNamesWhatUnlocksItAndDisablesPlay) {
    setRecords({0});
    openLevels();
    openCostumes(1);
    engine::MenuItem* play = charItem(uitag::kStartButton);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(detailsLine(), "$0K");
    // PipeMan (unlocked by level 2, number 1) is locked; level 2 is not cleared.
    tapNode(costume(2));
    EXPECT_EQ(gameuser3->costume, 2);
    EXPECT_FALSE(play->isEnabled());
    EXPECT_EQ(rgb(play->color()), rgb(uicolor::kGrey));
    EXPECT_EQ(detailsLine(), int2str(costumeinfos[2].unlocklevel + 1, g_pLocalizedString->GetString("levelUnlock")));
    EXPECT_EQ(rgb(costume(2)->color()), rgb(uicolor::kGrey));
    EXPECT_EQ(rgb(costume(0)->color()), rgb(uicolor::kWhite));  // the old choice goes back to white
    // A disabled play button takes no tap: the costume screen stays.
    tapNode(play);
    frames(2);
    EXPECT_NE(child(uitag::kPickChar), nullptr);
    EXPECT_EQ(gameplay3, nullptr);
    tapNode(costume(1));
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(rgb(play->color()), rgb(uicolor::kWhite));
    EXPECT_EQ(rgb(costume(1)->color()), rgb(uicolor::kYellow));
    EXPECT_EQ(rgb(costume(2)->color()), rgb(uicolor::kGrey));  // a locked one stays grey
    EXPECT_EQ(detailsLine(), "$150K");
    // 100 coins < 150: the price shows red on the button and in the details.
    EXPECT_EQ(rgb(costume(1)->getChildByTag(uitag::kPrice)->color()), rgb(uicolor::kRed));
    EXPECT_EQ(rgb(charItem(uitag::kCostumeDetails)->getChildByTag(uitag::kPrice)->color()), rgb(uicolor::kRed));
    EXPECT_EQ(rgb(costume(0)->getChildByTag(uitag::kPrice)->color()), rgb(uicolor::kCaption));
}

// A level open beyond the costumes' unlock levels opens none of them: the
// street after four clears, or a level past a gap in the records. The locked
// costume keeps its grey, its unlock condition in the details and a play
// button that takes no tap, also after another costume is picked.
TEST_F(PickMenuTest, ALevelPickedPastAnUnlockLevelLeavesItsCostumeLocked) {
    const struct {
        const char* what;
        std::set<int> cleared;
        int level;
    } cases[] = {
        {"the street after levels 1 to 4", {0, 1, 2, 3}, kStreetLevel},
        {"level 7 with records on levels 1 and 6 only", {0, 5}, 6},
    };
    constexpr int kKitty = 3;  // KittyMan: unlocked by level 7 (number 6)
    ASSERT_EQ(costumeinfos[kKitty].unlocklevel, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRecords(c.cleared);
        gameuser3->levels[6].Value(0);
        for (int k = 0; k < kCostumeCount; ++k) gameuser3->costumes[k].Value(0);
        gameuser3->costume = 0;
        openLevels();
        openCostumes(c.level);
        ASSERT_TRUE(unlock::costumelocked(*gameuser3, kKitty));
        engine::MenuItem* play = charItem(uitag::kStartButton);
        tapNode(costume(kKitty));
        EXPECT_FALSE(play->isEnabled());
        EXPECT_EQ(detailsLine(), int2str(7, g_pLocalizedString->GetString("levelUnlock")));
        EXPECT_EQ(charItem(uitag::kCostumeDetails)->getChildByTag(uitag::kPrice), nullptr);
        tapNode(costume(0));
        EXPECT_TRUE(play->isEnabled());
        EXPECT_EQ(rgb(costume(kKitty)->color()), rgb(uicolor::kGrey));
        EXPECT_EQ(gameuser3->costumes[kKitty].Value(), 0);
        tapNode(charItem(uitag::kBackButton));
        frames(15);
        backToMainMenu();
    }
}

TEST_F(PickMenuTest, ADragOverTheHeroTurnsTheCostumeScreenAndATapOnAButtonDoesNot) {
    openLevels();
    openCostumes(0);
    auto* pick = static_cast<cStatePickCos*>(screen());
    ASSERT_TRUE(dynamic_cast<cStatePickCos*>(screen()));
    EXPECT_EQ(pick->spin, 1);
    auto* t = new engine::Touch(++fingers);
    auto& td = engine::Director::instance().touchDispatcher();
    t->setLocationInView({W / 2, 300}, true);
    td.dispatch(engine::TouchPhase::Began, {t});
    const float z = pick->cam.rotation.z;
    t->setLocationInView({W / 2 - 40, 300}, true);
    td.dispatch(engine::TouchPhase::Moved, {t});
    // 40 design units are that many virtual screen units of the device, a hundredth of a radian each.
    const float turn = 40 * gamegl3d->graph->vwidth / W * cStatePickCos::kDragRate;
    EXPECT_NEAR(pick->cam.rotation.z, z - turn, 1e-4);
    td.dispatch(engine::TouchPhase::Ended, {t});
    t->release();
    EXPECT_EQ(pick->spin, -1);
    frames(1);
    EXPECT_LT(pick->cam.rotation.z, z - turn);  // and it turns on that way
    // A costume button takes its touch: the view stays as it is.
    const float before = pick->cam.rotation.z;
    tapNode(costume(0));
    EXPECT_FALSE(pick->dragging);
    EXPECT_FLOAT_EQ(pick->cam.rotation.z, before);
}

// With the real hero, so the fight state charges the costume when it loads.
class CoinFlowTest : public PickMenuTest {
protected:
    void SetUp() override {
        withhero = true;
        PickMenuTest::SetUp();
    }
    // Level 2 open, PipeMan (150 coins) selected, play button up.
    void toPipeMan(int money) {
        setRecords({0});
        gameuser3->money.Value(money);
        openLevels();
        openCostumes(1);
        tapNode(costume(1));
        frames(15);
    }
};

TEST_F(CoinFlowTest, ExactlyThePriceStartsTheFightAndLeavesNoCoins) {
    toPipeMan(150);
    const int effects = audio->effectsPlayed;
    tapNode(charItem(uitag::kStartButton));
    ASSERT_NE(gameplay3, nullptr);
    EXPECT_EQ(static_cast<cGameState*>(gameplay3), screen());
    EXPECT_EQ(gameplay3->def, sFightDef(1));
    EXPECT_EQ(gameuser3->money.Value(), 0);
    EXPECT_EQ(gameuser3->costume, 1);
    ASSERT_NE(gameplay3->player, nullptr);
    EXPECT_EQ(audio->music, uisound::kLevelMusic);
    EXPECT_TRUE(menuLayer()->rebornoffer);
    // Paused under the countdown, which lets the fight go after "Fight".
    EXPECT_TRUE(gamegl3d->paused);
    EXPECT_NE(child(uitag::kCountdown), nullptr);
    EXPECT_GE(audio->effectsPlayed, effects + 1);
    frames(20);
    EXPECT_EQ(child(uitag::kPickChar), nullptr);
    EXPECT_NE(child(uitag::kGameMenu), nullptr);
}

TEST_F(CoinFlowTest, TheStreetPlaysItsOwnMusicAndOffersNoContinue) {
    setRecords({0, 1, 2, 3});
    openLevels();
    openCostumes(kStreetLevel);
    EXPECT_EQ(detailsLine(), "$0K");
    tapNode(charItem(uitag::kStartButton));
    ASSERT_NE(gameplay3, nullptr);
    EXPECT_TRUE(gameplay3->def.street());
    EXPECT_EQ(audio->music, uisound::kStreetMusic);
    EXPECT_FALSE(menuLayer()->rebornoffer);
    EXPECT_EQ(gameuser3->money.Value(), 100);  // Tiger Boy is free
}

// Without a video, too few coins for the costume leave the free one: it
// always plays, and the coins stay for a later fight.
TEST_F(CoinFlowTest, TooFewCoinsWithoutAVideoSaySoAndTheFreeCostumeStillPlays) {
    toPipeMan(149);
    activity->results["onCB_HasReward"] = 0;
    tapNode(charItem(uitag::kStartButton));
    EXPECT_EQ(gameplay3, nullptr);
    EXPECT_TRUE(dynamic_cast<cStatePickCos*>(screen()));
    auto* d = static_cast<AlertLayer*>(child(uitag::kNoCoinsDialog));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text(), g_pLocalizedString->GetString("MsgNoCoins"));
    EXPECT_EQ(d->type(), ALERT_OK);
    tapNode(button(d, AlertLayer::kOk));
    EXPECT_EQ(child(uitag::kNoCoinsDialog), nullptr);
    EXPECT_EQ(gameuser3->money.Value(), 149);
    EXPECT_NE(child(uitag::kPickChar), nullptr);
    tapNode(costume(0));
    tapNode(charItem(uitag::kStartButton));
    ASSERT_NE(gameplay3, nullptr);
    EXPECT_EQ(child(uitag::kNoCoinsDialog), nullptr);
    EXPECT_EQ(gameuser3->money.Value(), 149);
}

TEST_F(CoinFlowTest, AVideoPaysCoinsThatShowAtOnceAndThenBuyTheFight) {
    toPipeMan(100);
    activity->results["onCB_HasReward"] = 1;
    activity->results["onCB_RewardStatus"] = 0;
    tapNode(charItem(uitag::kStartButton));
    EXPECT_EQ(gameplay3, nullptr);
    auto* offer = static_cast<AlertLayer*>(child(uitag::kCoinsForVideoDialog));
    ASSERT_NE(offer, nullptr);
    const int reward = unlock::videoreward(1);  // level 1 cleared
    EXPECT_EQ(reward, 80);
    EXPECT_EQ(offer->text(), std::string(g_pLocalizedString->GetString("MsgNoCoins")) + "\n" +
                                 int2str(reward, g_pLocalizedString->GetString("MsgRewardVideo")));
    tapNode(button(offer, AlertLayer::kOk));
    frames(3);
    EXPECT_EQ(count("onCB_ShowReward"), 1);
    EXPECT_EQ(child(uitag::kWaitDialog), nullptr);  // the video is still running
    activity->results["onCB_RewardStatus"] = 2;     // ended early: paid all the same
    frames(2);
    auto* granted = static_cast<AlertLayer*>(child(uitag::kWaitDialog));
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->number(), uitag::kCoinRewardDialog);
    tapNode(button(granted, AlertLayer::kOk));
    EXPECT_EQ(gameuser3->money.Value(), 100 + reward);
    // The counter and the price colours follow at once.
    EXPECT_EQ(textOf(static_cast<engine::MenuItemLabel*>(charItem(uitag::kCoinCounter))->label()), "$:180k");
    EXPECT_EQ(rgb(costume(1)->getChildByTag(uitag::kPrice)->color()), rgb(uicolor::kCaption));
    EXPECT_EQ(rgb(charItem(uitag::kCostumeDetails)->getChildByTag(uitag::kPrice)->color()), rgb(uicolor::kYellow));
    // Saved: the coins survive a restart.
    cUserPlay3* saved = new cUserPlay3(3);
    ASSERT_TRUE(saved->load());
    EXPECT_EQ(saved->money.Value(), 180);
    releaseref(saved);
    tapNode(charItem(uitag::kStartButton));
    ASSERT_NE(gameplay3, nullptr);
    EXPECT_EQ(gameuser3->money.Value(), 30);
}

}  // namespace
