/*
 * Drives the menu layer's fight dialogs by tapping their buttons and stepping frames: the pause on
 * return to the foreground, the countdown, quitting, the coin video and the continue offer. The
 * tests raise dialogs straight on the menu layer and read the outcome from shared state:
 * gamegl3d->paused, the audio flags and the player's coins. Videos are played by setting the
 * status that the bridge reports in activity->results. The code under test reacts in its frame
 * step, so a status or a foreground return needs at least one frame before its effect can be
 * checked.
 */
#include "ui_fixture.h"
#include "platform/scene/action.h"
#include "ui/parts/rewardvideonode.h"

namespace {

// The fight menus' overlay as the foreground rule sees it: a menu under tag
// 3 with the pause button (41) that pauses through the real layer.
class FightDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        toMainMenu();
        frames(40);
    }
    // The menu layer takes the overlay as a child, and the button calls back through a bare
    // pointer to that same layer. A test that adds several overlays must remove the old one first,
    // since they share a tag.
    engine::Menu* addOverlay() {
        auto* overlay = engine::Menu::create();
        overlay->setPosition(0, 0);
        UILayer* ui = menuLayer();
        auto* pause = engine::MenuItemImage::createWithSpriteFrameNames(
            "btn_pause.png", "", "", [ui](engine::Ref* r) { ui->menuCallbackPause(r); });
        pause->setPosition(50, H - 50);
        overlay->addChild(pause, 0, uitag::kPauseButton);
        ui->addChild(overlay, 0, uitag::kGameMenu);
        return overlay;
    }
    // Counts the layer's direct children under the tag. A lookup by tag hands back a single node,
    // so it could not tell one dialog from two.
    int dialogs(int tag) {
        int n = 0;
        for (engine::Node* c : menuLayer()->children()) n += c->tag() == tag;
        return n;
    }
    // Leaves the pause still pending: the caller has to step a frame before looking for the
    // dialog.
    void foreground() {
        run.app.applicationDidEnterBackground();
        frames(2);
        run.app.applicationWillEnterForeground();
    }
};

// No fight is started here: an enabled overlay with no dialog over it is enough for the foreground
// rule to pause.
TEST_F(FightDialogTest, ReturningToTheForegroundPausesARunningFightOnce) {
    engine::Menu* overlay = addOverlay();
    foreground();
    EXPECT_EQ(dialogs(uitag::kPauseDialog), 0);  // after a zero delay
    frames(1);
    EXPECT_EQ(dialogs(uitag::kPauseDialog), 1);
    EXPECT_TRUE(gamegl3d->paused);
    EXPECT_TRUE(audio->musicPaused);
    // Back again while the pause dialog is up: no second one.
    foreground();
    frames(2);
    EXPECT_EQ(dialogs(uitag::kPauseDialog), 1);
    // Continue: the countdown; returning meanwhile raises nothing either.
    tapNode(button(child(uitag::kPauseDialog), AlertLayer::kOk));
    EXPECT_EQ(dialogs(uitag::kPauseDialog), 0);
    ASSERT_EQ(dialogs(uitag::kCountdown), 1);
    foreground();
    frames(2);
    EXPECT_EQ(dialogs(uitag::kPauseDialog), 0);
    frames(170);  // the countdown ends and resumes the fight and its music
    EXPECT_EQ(dialogs(uitag::kCountdown), 0);
    EXPECT_FALSE(gamegl3d->paused);
    EXPECT_FALSE(audio->musicPaused);
    // Two returns before the layer's next step still pause once.
    run.app.applicationWillEnterForeground();
    run.app.applicationWillEnterForeground();
    frames(2);
    EXPECT_EQ(dialogs(uitag::kPauseDialog), 1);
    (void)overlay;
}

TEST_F(FightDialogTest, NoPauseWithoutARunningFight) {
    // A dialog of -1 means that none is raised, and `enabled` is read only in rows that add an
    // overlay. The last three rows have an enabled overlay, so the dialog alone must hold the
    // pause back.
    const struct {
        const char* what;
        bool overlay, enabled;
        int dialog;
    } cases[] = {{"no overlay", false, true, -1},
                 {"end screen up (overlay disabled)", true, false, -1},
                 {"continue offer", true, true, uitag::kContinueOffer},
                 {"waiting for a video", true, true, uitag::kWaitDialog},
                 {"countdown", true, true, uitag::kCountdown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.overlay) addOverlay()->setEnabled(c.enabled);
        if (c.dialog >= 0) menuLayer()->RaiseDialog("x", c.dialog, ALERT_NONE, false);
        foreground();
        frames(2);
        EXPECT_EQ(dialogs(uitag::kPauseDialog), 0);
        // The rows share one menu layer, so what a row added must go before the next one starts.
        menuLayer()->removeChildByTag(uitag::kGameMenu);
        menuLayer()->removeChildByTag(c.dialog);
    }
}

TEST_F(FightDialogTest, QuittingFromPauseGoesBackToTheMainMenuAndTitle) {
    addOverlay();
    gamegl3d->startfight(0);
    // Kept for comparing addresses after the quit; it is not dereferenced, as the state may be
    // gone by then.
    cGameState* fight = gamegl3d->state;
    tapNode(child(uitag::kGameMenu)->getChildByTag(uitag::kPauseButton));
    ASSERT_EQ(dialogs(uitag::kPauseDialog), 1);
    EXPECT_TRUE(gamegl3d->paused);
    // The main menu has to be gone before the quit, or finding it afterwards would not show that
    // quitting brought it back.
    menuLayer()->CloseMainMenu();
    frames(13);
    ASSERT_EQ(child(uitag::kMainMenu), nullptr);
    tapNode(button(child(uitag::kPauseDialog), AlertLayer::kCancel));
    EXPECT_FALSE(gamegl3d->paused);
    EXPECT_EQ(child(uitag::kGameMenu), nullptr);
    EXPECT_NE(child(uitag::kMainMenu), nullptr);
    EXPECT_NE(gamegl3d->state, fight);
    EXPECT_EQ(audio->music, "bgm/QMV-Darkseid.mp3");
}

TEST_F(FightDialogTest, RewardVideoNodePostsItsOutcomeUntilRemoved) {
    // Status 0 is a video still running, 1 one watched to the end and 2 one that ended early. Both
    // endings post, but only 1 sets `completed`; -1 and 3 post nothing.
    const struct {
        int status;
        bool posts, completed;
    } cases[] = {{-1, false, false}, {0, false, false}, {1, true, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The call log is emptied so that the count of onCB_ShowReward below is this row's own.
        activity->calls.clear();
        activity->results["onCB_RewardStatus"] = 0;
        std::vector<RewardVideoNode*> posted;
        // Only the address of `mark` matters: it identifies the observer when it is added and when
        // it is removed.
        int mark;
        engine::NotificationCenter::instance().addObserver(
            &mark, "NOTIFICATION_REWARD_VIDEO_FINISH",
            [&](engine::Ref* o) { posted.push_back(static_cast<RewardVideoNode*>(o)); });
        // Held by a plain node, so the menu layer does not answer it.
        engine::Node* holder = engine::Node::create();
        menuLayer()->addChild(holder);
        RewardVideoNode* node = RewardVideoNode::create(RewardVideoNode::kContinue);
        holder->addChild(node);
        EXPECT_EQ(count("onCB_ShowReward"), 1);
        frames(3);
        EXPECT_TRUE(posted.empty());  // still running
        activity->results["onCB_RewardStatus"] = c.status;
        frames(3);
        EXPECT_EQ(posted.size(), c.posts ? 3u : 0u);  // every frame until removed
        if (c.posts) {
            EXPECT_EQ(posted[0], node);
            EXPECT_EQ(node->completed, c.completed);
        }
        // The video node goes with its holder. The count staying at 3 over two more frames shows
        // that the posting stopped.
        holder->removeFromParent();
        frames(2);
        EXPECT_EQ(posted.size(), c.posts ? 3u : 0u);
        // The handler refers to this row's `posted`, so it must be unregistered before the row
        // ends.
        engine::NotificationCenter::instance().removeAllObservers(&mark);
    }
}

TEST_F(FightDialogTest, ACoinVideoPaysFortyMoreCoinsPerClearedLevel) {
    // Levels 0 and 1 are cleared and level 2 is not, so the leading run is 2 long and the clear of
    // level 3 lies beyond the gap. The reward is then 40 x (2 + 1) = 120 coins.
    gameuser3->levels[0].Value(900);
    gameuser3->levels[1].Value(1200);
    gameuser3->levels[3].Value(1500);  // not leading: does not count
    ASSERT_EQ(menuLayer()->getLastLevel(), 2);
    const int before = gameuser3->money.Value();
    menuLayer()->RaiseDialog("coins?", uitag::kCoinsForVideoDialog, ALERT_OK_CANCEL, false);
    tapNode(button(child(uitag::kCoinsForVideoDialog), AlertLayer::kOk));
    EXPECT_EQ(count("onCB_ShowReward"), 1);
    activity->results["onCB_RewardStatus"] = 2;  // paid even when not watched to the end
    frames(2);
    auto* reward = static_cast<AlertLayer*>(child(uitag::kWaitDialog));
    ASSERT_NE(reward, nullptr);
    // The reward dialog sits under the wait dialog's tag, so its number is what tells the two
    // apart.
    EXPECT_EQ(reward->number(), uitag::kCoinRewardDialog);
    EXPECT_EQ(reward->text(), int2str(120, g_pLocalizedString->GetString("dlg_getReward")));
    EXPECT_EQ(reward->localZOrder(), 10);
    // The video node went at once: nothing polls the bridge any more.
    const int polls = count("onCB_RewardStatus");
    frames(3);
    EXPECT_EQ(count("onCB_RewardStatus"), polls);
    EXPECT_EQ(child(uitag::kWaitDialog), reward);  // raised once
    const int effects = audio->effectsPlayed;
    tapNode(button(reward, AlertLayer::kOk));
    EXPECT_EQ(gameuser3->money.Value(), before + 120);
    EXPECT_EQ(audio->effectsPlayed, effects + 2);  // the coin sound and the click
    // Reading the save file back into gameuser3 shows that the coins were written and not just
    // added in memory.
    ASSERT_TRUE(gameuser3->load());
    EXPECT_EQ(gameuser3->money.Value(), before + 120);
}

TEST_F(FightDialogTest, ContinueOfferStartsAVideoAndCancelResumes) {
    // Sets up by hand what a defeat would: the offer unused and the game paused. Without the
    // pause, the later check that the game runs again would prove nothing.
    menuLayer()->rebornoffer = true;
    menuLayer()->PauseGame();
    menuLayer()->RaiseDialog("again?", uitag::kContinueOffer, ALERT_OK_CANCEL, true);
    tapNode(button(child(uitag::kContinueOffer), AlertLayer::kOk));
    EXPECT_FALSE(menuLayer()->rebornoffer);
    EXPECT_NE(child(uitag::kContinueVideo), nullptr);
    auto* wait = static_cast<AlertLayer*>(child(uitag::kWaitDialog));
    ASSERT_NE(wait, nullptr);
    // The wait dialog has no OK button; cancelling it drops the video node and resumes the game.
    EXPECT_EQ(button(wait, AlertLayer::kOk), nullptr);
    tapNode(button(wait, AlertLayer::kCancel));
    EXPECT_EQ(child(uitag::kContinueVideo), nullptr);
    EXPECT_FALSE(gamegl3d->paused);

    // Refusing uses the offer up just as accepting does, but resumes at once and starts no video.
    menuLayer()->rebornoffer = true;
    menuLayer()->PauseGame();
    menuLayer()->RaiseDialog("again?", uitag::kContinueOffer, ALERT_OK_CANCEL, true);
    tapNode(button(child(uitag::kContinueOffer), AlertLayer::kCancel));
    EXPECT_FALSE(menuLayer()->rebornoffer);
    EXPECT_FALSE(gamegl3d->paused);
    EXPECT_EQ(child(uitag::kContinueVideo), nullptr);
}

}  // namespace
