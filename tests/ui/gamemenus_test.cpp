#include <string>
#include "controls/buttonkeys.h"
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/play/fightend3.h"
#include "fight/play/stage3wave.h"
#include "framework/printtime.h"
#include "graphics/graph.h"
#include "l10n/languages.h"
#include "progress/gameoptions.h"
#include "ui/parts/rewardvideonode.h"
#include "ui/parts/unlockrules.h"
#include "fight_ui_fixture.h"

namespace {

constexpr int kStreet = kStreetLevel;
constexpr float kRevealFrames = 2.0f * 40;  // the bonus appears and is paid

// The fight menus over the real fight: the real hero, arenas and wave lists,
// started as --fight starts them or through the menus' taps. The fight's end
// is brought about on the real fight state (defeat flag, wave list, fighters
// on the field), and the menu layer's own watch reacts to it.
class GameMenuTest : public FightUiTest {
protected:
    cStatePlay3* fightDirect(int level) {
        menuLayer()->StartFightDirect(level);
        frames(2);
        return gameplay3;
    }
    // Every enemy on the field and every entry still to come gone: a win.
    static void clearField(cStatePlay3* f) {
        if (f->wave) f->wave->nextgen = -1;
        while (f->actors.count > 1) f->actors.removeat(f->actors.count - 1);
    }
    // A clear of level `level` taking `ticks`, with every entry of the list
    // knocked out.
    void winIn(cStatePlay3* f, int ticks) {
        f->tick = ticks;
        f->deadlist.count = 0;
        for (int i = 0; i < fightkotarget(*f); ++i) f->deadlist.add(1);
        clearField(f);
        frames(1);
    }
    engine::Node* endButton(int screenTag, int which) {
        engine::Node* s = child(screenTag);
        engine::Node* m = s ? s->getChildByTag(screenTag) : nullptr;
        return m && int(m->children().size()) > which ? m->children()[which] : nullptr;
    }
    engine::Node* overlayItem(int tag) {
        engine::Node* o = child(uitag::kGameMenu);
        return o ? o->getChildByTag(tag) : nullptr;
    }
    std::string itemText(int tag) {
        auto* item = static_cast<engine::MenuItemLabel*>(overlayItem(tag));
        return item ? textOf(item->label()) : "";
    }
    bool overlayEnabled() {
        auto* o = static_cast<engine::Menu*>(child(uitag::kGameMenu));
        return o && o->isEnabled();
    }
    int record(int level) { return gameuser3->levels[level].Value(); }
    std::string timeText(const char* key, int ticks) {
        char buf[128];
        printtime(buf, sizeof buf, UIString(key), ticks);
        return buf;
    }
    // What the save file holds now.
    struct Saved {
        int money, level, bestko;
    };
    Saved saved(int level) {
        auto* u = new cUserPlay3(kLanguageCount);
        EXPECT_TRUE(u->load());
        Saved r{u->money.Value(), u->levels[level].Value(), u->bestko.Value()};
        releaseref(u);
        return r;
    }
    void videoReady(bool ready) { activity->results["onCB_HasReward"] = ready ? 1 : 0; }
};

TEST_F(GameMenuTest, CommandLineFightShowsTheOverlayClearOfTheControls) {
    cStatePlay3* f = fightDirect(0);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(child(uitag::kGameMenu), nullptr);
    EXPECT_EQ(child(uitag::kCountdown), nullptr);  // runs from its first frame
    EXPECT_FALSE(gamegl3d->paused);
    EXPECT_TRUE(menuLayer()->rebornoffer);
    EXPECT_EQ(audio->music, uisound::kLevelMusic);
    frames(40);
    EXPECT_EQ(itemText(uitag::kCoinCounter), "$:100k");
    EXPECT_EQ(itemText(uitag::kTimeLabel), std::string(UIString("bestNoneStr")) + "\n" + timeText("TimeStr1", f->tick));
    EXPECT_EQ(itemText(uitag::kKoLabel), "KO:0/" + std::to_string(fightkotarget(*f)));
    // Nothing of the overlay lies over the joystick or the drawn buttons (the
    // fight's units are the window's over its scale; y grows downwards there).
    const float s = gamegl3d->graph->scalex;
    struct Box {
        float l, r, b, t;
    };
    std::vector<Box> controls = {{float(f->stick.cx - 90) * s, float(f->stick.cx + 90) * s,
                                  H - float(f->stick.cy + 90) * s, H - float(f->stick.cy - 90) * s}};
    for (int k = 0; k < kDrawnButtons; ++k) {
        const cJoyButtonRect& b = f->buttons[k];
        controls.push_back({float(b.x0) * s, float(b.x1) * s, H - float(b.y1) * s, H - float(b.y0) * s});
    }
    for (engine::Node* item : child(uitag::kGameMenu)->children()) {
        const engine::Rect r = static_cast<engine::MenuItem*>(item)->rect();
        for (const Box& c : controls)
            EXPECT_TRUE(r.x + r.width <= c.l || r.x >= c.r || r.y + r.height <= c.b || r.y >= c.t)
                << "overlay item " << item->tag() << " covers a control";
    }
}

TEST_F(GameMenuTest, TheMenusStartAFightPausedUnderTheCountdown) {
    gameuser3->levels[0].Value(500);
    gameuser3->levels[1].Value(700);
    tapToFight(1);
    cStatePlay3* f = gameplay3;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->def.level(), 1);
    ASSERT_NE(child(uitag::kCountdown), nullptr);
    frames(80);
    // Still counting down: past the hero's drop-in the fight stands still.
    const int held = f->tick;
    EXPECT_LT(held, 40);
    frames(20);
    EXPECT_EQ(f->tick, held);
    EXPECT_EQ(itemText(uitag::kTimeLabel), "");  // not refreshed while paused
    frames(80);
    EXPECT_EQ(child(uitag::kCountdown), nullptr);
    EXPECT_GT(f->tick, 5);
    EXPECT_EQ(itemText(uitag::kTimeLabel), timeText("bestStr", 700) + "\n" + timeText("TimeStr1", f->tick));
}

// The attract demo's fight: started from the main menu, its first frame
// shows no menu (none slides out over it), a label says it is a demo, and
// its end raises nothing: no end screen, no score, no bonus, no record.
TEST_F(GameMenuTest, ADemoFightShowsNoMenuAndItsWinKeepsNothing) {
    ASSERT_NE(child(uitag::kMainMenu), nullptr);
    gameuser3->money.Value(100);
    menuLayer()->StartFightDirect(0);
    menuLayer()->SetDemo(true);
    for (engine::Node* c : menuLayer()->children()) EXPECT_NE(c->tag(), uitag::kLeaving);
    EXPECT_EQ(child(uitag::kMainMenu), nullptr);
    ASSERT_NE(child(uitag::kDemoLabel), nullptr);
    EXPECT_EQ(textOf(child(uitag::kDemoLabel)), UIString("DemoStr"));
    cStatePlay3* f = gameplay3;
    ASSERT_NE(f, nullptr);
    winIn(f, 900);
    frames(int(kRevealFrames) + 2);
    EXPECT_EQ(child(uitag::kWinScreen), nullptr);
    EXPECT_EQ(count("onReportScore"), 0);
    EXPECT_EQ(record(0), 0);
    EXPECT_EQ(gameuser3->money.Value(), 100);
    f->playerlost = true;
    videoReady(true);
    frames(2);
    EXPECT_EQ(child(uitag::kContinueOffer), nullptr);
    EXPECT_EQ(child(uitag::kFailedScreen), nullptr);
    menuLayer()->SetDemo(false);
    EXPECT_EQ(child(uitag::kDemoLabel), nullptr);
}

TEST_F(GameMenuTest, AWinNeedsTheListExhaustedAndTheHeroAlone) {
    cStatePlay3* f = fightDirect(0);
    frames(200);
    ASSERT_GT(f->actors.count, 1);
    // Every fighter on the field knocked out while entries remain (and none
    // let in meanwhile): no win.
    f->maxfighters = 1;
    while (f->actors.count > 1) f->actors.removeat(f->actors.count - 1);
    ASSERT_GE(f->wave->nextgen, 0);
    frames(1);
    EXPECT_EQ(f->actors.count, 1);
    EXPECT_EQ(child(uitag::kWinScreen), nullptr);
    // The list spent with an enemy still standing: no win either.
    f->wave->nextgen = -1;
    f->actors.add(f->newNPCtype(9, {3, 3, 0}, 0, &actortypes[1]));
    frames(1);
    EXPECT_EQ(child(uitag::kWinScreen), nullptr);
    EXPECT_TRUE(overlayEnabled());
    clearField(f);
    frames(1);
    EXPECT_NE(child(uitag::kWinScreen), nullptr);
    EXPECT_FALSE(overlayEnabled());
    EXPECT_TRUE(gamegl3d->paused);
    EXPECT_EQ(count("onReportScore"), 1);
}

// A clear's record and its bonus are in the save file the moment the win
// screen opens, so nothing that ends the game on that screen loses them;
// leaving the screen keeps them. A first clear is always kept, a faster one
// over a slower, never a slower one. Each row: the record before, the
// clear's time (about: the fight ticks on until the screen is up), the
// record after (kClear: the clear's time).
constexpr int kClear = -1;
TEST_F(GameMenuTest, TheWinScreenWritesAFirstOrFasterClearOnlyAndPaysItsBonus) {
    const struct { int before, ticks, after; } rows[] = {{0, 900, kClear}, {800, 900, 800}, {1000, 900, kClear}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        gameuser3->levels[0].Value(row.before);
        gameuser3->money.Value(100);
        cStatePlay3* f = fightDirect(0);
        const int target = fightkotarget(*f);
        winIn(f, row.ticks);
        ASSERT_NE(child(uitag::kWinScreen), nullptr);
        const int clear = f->tick;  // the fight stands still under the screen
        const int after = row.after == kClear ? clear : row.after;
        EXPECT_EQ(record(0), after);
        EXPECT_EQ(saved(0).level, after);
        EXPECT_EQ(saved(0).money, 100 + target * 10);  // level 1 cleared: K x (0 + 10)
        const int coinSounds = audio->effectsPlayed;
        frames(int(kRevealFrames) + 2);
        EXPECT_EQ(audio->effectsPlayed, coinSounds + 1);  // the bonus shown rings up, paid once
        EXPECT_EQ(gameuser3->money.Value(), 100 + target * 10);
        EXPECT_EQ(saved(0).money, 100 + target * 10);
        frames(45);
        tapNode(endButton(uitag::kWinScreen, 1));  // "NextBtn"
        EXPECT_EQ(record(0), after);
        EXPECT_EQ(saved(0).level, after);
        frames(10);
        EXPECT_EQ(record(0), after);
        EXPECT_EQ(gamegl3d->level, 1);
        EXPECT_NE(child(uitag::kPickChar), nullptr);
        EXPECT_EQ(child(uitag::kGameMenu), nullptr);
        EXPECT_EQ(audio->music, uisound::kMenuMusic);
        frames(20);
        EXPECT_TRUE(dynamic_cast<cStatePickCos*>(gamegl3d->state));
        menuLayer()->removeChildByTag(uitag::kPickChar);
    }
}

TEST_F(GameMenuTest, ABonusForAPartClearAndTheEndScreenTexts) {
    gameuser3->money.Value(0);
    cStatePlay3* f = fightDirect(3);
    f->tick = 1234;
    f->deadlist.add(1);
    f->deadlist.add(2);
    videoReady(false);
    f->playerlost = true;
    frames(1);
    ASSERT_NE(child(uitag::kFailedScreen), nullptr);
    EXPECT_EQ(audio->music, uisound::kFailedMusic);
    frames(int(kRevealFrames) + 2);
    EXPECT_EQ(gameuser3->money.Value(), 2 * 10);
    std::vector<std::string> texts;
    for (engine::Node* n : child(uitag::kFailedScreen)->children())
        if (n->isVisible() && n->tag() != AlertLayer::kBackdrop && !n->children().size()) texts.push_back(textOf(n));
    const std::string bonus = [&] {
        char b[128];
        std::snprintf(b, sizeof b, UIString("BonusStr"), 2, fightkotarget(*f), 20);
        return std::string(b);
    }();
    EXPECT_EQ(texts, (std::vector<std::string>{timeText("TimeStr", f->tick), bonus}));
    // Level records are only a clear's: a defeat leaves them alone.
    tapNode(endButton(uitag::kFailedScreen, 1));
    EXPECT_EQ(record(3), 0);
}

// The street is never won; its failure screen keeps the longest survival
// and the most knock-outs as it opens, and leaving it by either button
// keeps them. Each row: the button, then
// the records before and after as (time, KO); kClear: this fight's time,
// 3000 ticks and a few.
TEST_F(GameMenuTest, TheStreetKeepsItsRecordsOnBothFailureButtons) {
    const struct {
        int button;  // 0 "MenuBtn", 1 "retryBtn"
        int time0, ko0, time1, ko1;
    } rows[] = {{0, 0, 0, kClear, 7}, {1, 0, 0, kClear, 7}, {0, 5000, 2, 5000, 7}, {1, 1000, 9, kClear, 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button * 100 + row.time0);
        gameuser3->levels[kStreet].Value(row.time0);
        gameuser3->bestko.Value(row.ko0);
        gameuser3->money.Value(0);
        cStatePlay3* f = fightDirect(kStreet);
        EXPECT_FALSE(menuLayer()->rebornoffer);
        EXPECT_EQ(audio->music, uisound::kStreetMusic);
        f->tick = 3000;
        f->kills = 7;
        clearField(f);
        frames(1);
        EXPECT_EQ(child(uitag::kWinScreen), nullptr);
        EXPECT_EQ(itemText(uitag::kKoLabel), "KO:7");
        f->playerlost = true;
        frames(1);
        ASSERT_NE(child(uitag::kFailedScreen), nullptr);
        EXPECT_EQ(child(uitag::kContinueOffer), nullptr);
        const int survived = f->tick;  // 3000 and the ticks of the two frames
        const int time1 = row.time1 == kClear ? survived : row.time1;
        EXPECT_EQ(saved(kStreet).level, time1);  // kept as the screen opens
        EXPECT_EQ(saved(kStreet).bestko, row.ko1);
        frames(int(kRevealFrames) + 45);
        EXPECT_EQ(gameuser3->money.Value(), 7 * 30);
        tapNode(endButton(uitag::kFailedScreen, row.button));
        EXPECT_EQ(child(uitag::kFailedScreen), nullptr);
        EXPECT_EQ(saved(kStreet).level, time1);
        EXPECT_EQ(saved(kStreet).bestko, row.ko1);
        EXPECT_NE(child(row.button ? uitag::kPickChar : uitag::kMainMenu), nullptr);
        frames(20);
        for (int tag : {uitag::kPickChar, uitag::kMainMenu}) menuLayer()->removeChildByTag(tag);
    }
}

// With the assist on, a clear and a street run leave the records, the best
// knock-outs and the leaderboards as they were, and their end screens say
// why; the coins are paid as ever.
TEST_F(GameMenuTest, TheAssistKeepsTheRecordsAndLeaderboardsUntouchedAndTheEndScreensSaySo) {
    cGameOptions::instance().setassist(true);
    gameuser3->levels[0].Value(0);
    gameuser3->levels[kStreet].Value(500);
    gameuser3->bestko.Value(2);
    gameuser3->money.Value(0);
    const int reports = count("onReportScore");
    cStatePlay3* f = fightDirect(0);
    winIn(f, 900);
    ASSERT_NE(child(uitag::kWinScreen), nullptr);
    const engine::Node* note = child(uitag::kWinScreen)->getChildByTag(uitag::kAssistNote);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(textOf(note), UIString("AssistNoRecords"));
    frames(int(kRevealFrames) + 45);
    EXPECT_GT(gameuser3->money.Value(), 0);  // the bonus all the same
    tapNode(endButton(uitag::kWinScreen, 1));
    EXPECT_EQ(child(uitag::kWinScreen), nullptr);
    EXPECT_EQ(saved(0).level, 0);
    frames(20);
    menuLayer()->removeChildByTag(uitag::kPickChar);

    f = fightDirect(kStreet);
    f->tick = 3000;
    f->kills = 7;
    f->playerlost = true;
    frames(1);
    ASSERT_NE(child(uitag::kFailedScreen), nullptr);
    EXPECT_NE(child(uitag::kFailedScreen)->getChildByTag(uitag::kAssistNote), nullptr);
    frames(int(kRevealFrames) + 45);
    tapNode(endButton(uitag::kFailedScreen, 0));
    EXPECT_EQ(saved(kStreet).level, 500);
    EXPECT_EQ(saved(kStreet).bestko, 2);
    EXPECT_EQ(count("onReportScore"), reports);

    // Switched off during a fight, the fight stays helped.
    f = fightDirect(0);
    frames(2);
    cGameOptions::instance().setassist(false);
    winIn(f, 900);
    ASSERT_NE(child(uitag::kWinScreen), nullptr);
    EXPECT_NE(child(uitag::kWinScreen)->getChildByTag(uitag::kAssistNote), nullptr);
    EXPECT_EQ(count("onReportScore"), reports);
}

TEST_F(GameMenuTest, NoVideoReadyMeansStraightToTheFailureScreenAndTheOfferIsUsedUp) {
    videoReady(false);
    cStatePlay3* f = fightDirect(0);
    f->playerlost = true;
    frames(1);
    EXPECT_EQ(child(uitag::kContinueOffer), nullptr);
    EXPECT_NE(child(uitag::kFailedScreen), nullptr);
    EXPECT_FALSE(menuLayer()->rebornoffer);
}

TEST_F(GameMenuTest, ContinueOfferedOnceThenTheHeroStandsUpAfterTheVideo) {
    videoReady(true);
    cStatePlay3* f = fightDirect(0);
    frames(20);
    f->player->hp = 0;
    f->playerlost = true;
    frames(1);
    auto* offer = static_cast<AlertLayer*>(child(uitag::kContinueOffer));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text(), UIString("dlg_ask_reborn"));
    EXPECT_TRUE(gamegl3d->paused);
    EXPECT_TRUE(audio->musicPaused);
    EXPECT_EQ(child(uitag::kFailedScreen), nullptr);
    tapNode(button(offer, AlertLayer::kOk));
    EXPECT_FALSE(menuLayer()->rebornoffer);
    ASSERT_NE(child(uitag::kContinueVideo), nullptr);
    ASSERT_NE(child(uitag::kWaitDialog), nullptr);
    EXPECT_EQ(count("onCB_ShowReward"), 1);
    // A video that ends without its reward changes nothing.
    activity->results["onCB_RewardStatus"] = 2;
    frames(2);
    EXPECT_EQ(child(uitag::kContinueVideo), nullptr);
    EXPECT_EQ(static_cast<AlertLayer*>(child(uitag::kWaitDialog))->text(), UIString("dlg_wait_video"));
    EXPECT_TRUE(f->playerlost);
    // Watched to the end: back on his feet with full hit points.
    activity->results["onCB_RewardStatus"] = 1;
    menuLayer()->addChild(RewardVideoNode::create(RewardVideoNode::kContinue), 10, uitag::kContinueVideo);
    frames(2);
    auto* granted = static_cast<AlertLayer*>(child(uitag::kWaitDialog));
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->text(), UIString("dlg_wait_reborn"));
    EXPECT_FALSE(f->playerlost);
    EXPECT_EQ(f->player->hp, f->player->hpmax);
    tapNode(button(granted, AlertLayer::kOk));
    ASSERT_NE(child(uitag::kCountdown), nullptr);
    frames(180);
    EXPECT_FALSE(gamegl3d->paused);
    EXPECT_TRUE(overlayEnabled());
    // Beaten again: no second offer.
    f->playerlost = true;
    frames(1);
    EXPECT_EQ(child(uitag::kContinueOffer), nullptr);
    EXPECT_NE(child(uitag::kFailedScreen), nullptr);
}

TEST_F(GameMenuTest, RefusingTheContinueShowsTheFailureScreenNextFrame) {
    videoReady(true);
    cStatePlay3* f = fightDirect(0);
    f->playerlost = true;
    frames(1);
    ASSERT_NE(child(uitag::kContinueOffer), nullptr);
    tapNode(button(child(uitag::kContinueOffer), AlertLayer::kCancel));
    EXPECT_FALSE(gamegl3d->paused);
    frames(1);
    EXPECT_NE(child(uitag::kFailedScreen), nullptr);
    EXPECT_EQ(child(uitag::kContinueOffer), nullptr);
}

TEST_F(GameMenuTest, PauseShowsLevelTimeAndKnockOutsAndQuitGoesToTheTitle) {
    cStatePlay3* f = fightDirect(2);
    frames(30);
    f->deadlist.add(1);
    tapNode(overlayItem(uitag::kPauseButton));
    auto* d = child(uitag::kPauseDialog);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(gamegl3d->paused);
    std::string summary;
    for (engine::Node* n : d->children())
        if (n->tag() == -1) summary = textOf(n);
    EXPECT_EQ(summary, int2str(3, UIString("LevelDesc")) + "\n" + timeText("TimeStr", f->tick) + "\nKO : 1/" +
                           std::to_string(fightkotarget(*f)));
    const int tick = f->tick;
    frames(20);
    EXPECT_EQ(f->tick, tick);
    tapNode(button(d, AlertLayer::kCancel));
    EXPECT_FALSE(gamegl3d->paused);
    EXPECT_EQ(child(uitag::kGameMenu), nullptr);
    EXPECT_NE(child(uitag::kMainMenu), nullptr);
    frames(2);
    EXPECT_TRUE(dynamic_cast<cStateTitle*>(gamegl3d->state));
}

TEST_F(GameMenuTest, PauseOnTheStreetNamesTheStreetAndCountsItsKills) {
    cStatePlay3* f = fightDirect(kStreet);
    frames(30);
    f->kills = 5;
    tapNode(overlayItem(uitag::kPauseButton));
    auto* d = child(uitag::kPauseDialog);
    ASSERT_NE(d, nullptr);
    std::string summary;
    for (engine::Node* n : d->children())
        if (n->tag() == -1) summary = textOf(n);
    EXPECT_EQ(summary, std::string(UIString("LevelHkDesc")) + "\n" + timeText("TimeStr", f->tick) + "\nKO : 5");
}

TEST_F(GameMenuTest, TheNextLevelAfterTheLastNumberedOneIsTheStreet) {
    cStatePlay3* f = fightDirect(19);
    winIn(f, 2000);
    ASSERT_NE(child(uitag::kWinScreen), nullptr);
    frames(130);
    const int clear = f->tick;
    tapNode(endButton(uitag::kWinScreen, 1));
    EXPECT_EQ(gamegl3d->level, kStreet);
    EXPECT_EQ(record(19), clear);
}

}  // namespace
