#include "fight/field/actor3.h"
#include "fight/play/fightend3.h"
#include "fight/play/stage3wave.h"
#include "screenchecks.h"
#include "ui/parts/rewardvideonode.h"
#include "ui/parts/unlockrules.h"
#include "fight_ui_fixture.h"

namespace {

// The fight menus as a player sees them, in English and in Chinese: the
// overlay, pause, the countdown, the continue offer and its dialogs, the win
// and failure screens (numbered level and street), every text with glyphs
// of its font and inside the window and its button, every dialog a card
// round its texts and buttons, the buttons clear of the fight overlay's.
class GameScreenTest : public FightUiTest {
protected:
    void look(int tag, const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_NE(child(tag), nullptr);
        screencheck::checkTexts(child(tag), nullptr, W, H);
        if (auto* d = dynamic_cast<AlertLayer*>(child(tag)); d && tag != uitag::kCountdown) {
            screencheck::checkDialog(d);
            screencheck::checkButtonsClearOf(d, child(uitag::kGameMenu));
        }
        screencheck::shot(name + ".png", [] { frames(1); });
    }
    cStatePlay3* fight(int level) {
        menuLayer()->StartFightDirect(level);
        frames(60);
        return gameplay3;
    }
    void screens(const std::string& lang) {
        gameuser3->levels[0].Value(40 * 65 + 3);
        cStatePlay3* f = fight(0);
        look(uitag::kGameMenu, "fight_" + lang);
        tapNode(child(uitag::kGameMenu)->getChildByTag(uitag::kPauseButton));
        look(uitag::kPauseDialog, "pause_" + lang);
        tapNode(button(child(uitag::kPauseDialog), AlertLayer::kOk));
        frames(20);
        look(uitag::kCountdown, "countdown_" + lang);
        frames(150);
        // Beaten: the continue offer, the wait for the video, back on his feet.
        activity->results["onCB_HasReward"] = 1;
        activity->results["onCB_RewardStatus"] = 0;
        f->playerlost = true;
        frames(1);
        look(uitag::kContinueOffer, "continue_" + lang);
        tapNode(button(child(uitag::kContinueOffer), AlertLayer::kOk));
        look(uitag::kWaitDialog, "continue_wait_" + lang);
        activity->results["onCB_RewardStatus"] = 1;
        frames(2);
        look(uitag::kWaitDialog, "continue_granted_" + lang);
        tapNode(button(child(uitag::kWaitDialog), AlertLayer::kOk));
        frames(170);
        // A win with every entry knocked out.
        for (int i = 0; i < fightkotarget(*f); ++i) f->deadlist.add(i % 9 + 1);
        f->wave->nextgen = -1;
        while (f->actors.count > 1) f->actors.removeat(f->actors.count - 1);
        frames(130);
        look(uitag::kWinScreen, "win_" + lang);
        tapNode(child(uitag::kWinScreen)->getChildByTag(uitag::kWinScreen)->children()[1]);
        frames(20);
        // Beaten on level 4 without a video, then on the street.
        activity->results["onCB_HasReward"] = 0;
        f = fight(3);
        f->deadlist.add(2);
        f->playerlost = true;
        frames(130);
        look(uitag::kFailedScreen, "failed_" + lang);
        tapNode(child(uitag::kFailedScreen)->getChildByTag(uitag::kFailedScreen)->children()[1]);
        frames(20);
        f = fight(kStreetLevel);
        f->kills = 12;
        look(uitag::kGameMenu, "fight_street_" + lang);
        f->playerlost = true;
        frames(130);
        look(uitag::kFailedScreen, "failed_street_" + lang);
        tapNode(child(uitag::kFailedScreen)->getChildByTag(uitag::kFailedScreen)->children()[0]);
        frames(60);
    }
};

TEST_F(GameScreenTest, FightScreensInEnglish) { screens("en"); }

TEST_F(GameScreenTest, FightScreensInChinese) {
    tapNode(mainItem(uitag::kLanguageToggle));
    tapNode(mainItem(uitag::kChinese));
    ASSERT_EQ(g_pLocalizedString->language, 2);
    frames(10);
    screens("zh");
}

}  // namespace
