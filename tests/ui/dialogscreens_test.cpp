#include <cmath>
#include <string>
#include "platform/files/user_default.h"
#include "progress/gameoptions.h"
#include "screenchecks.h"
#include "ui_fixture.h"

namespace {

// The dialogs raised over the main menu and the costume menu as a player
// sees them, in English and in Chinese: every text with glyphs of its font,
// inside the window and inside the dialog's panel, and the dialog's buttons
// clear of the buttons of the menu under it (tests/ui/screenchecks.h;
// KESTU_UI_SHOTS names a folder to write the screens to).
class DialogScreenTest : public UiTest {
protected:
    void SetUp() override {
        makers.withhero = true;
        UiTest::SetUp();
    }
    // `clearOf`: the tag of a menu whose buttons the dialog's keep clear
    // of; -1 for a menu the card covers instead.
    void look(engine::Node* dialog, int clearOf, const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_NE(dialog, nullptr);
        screencheck::checkTexts(dialog, nullptr, W, H);
        screencheck::checkDialog(dialog);
        if (clearOf >= 0) screencheck::checkButtonsClearOf(dialog, child(clearOf));
        screencheck::shot(name + ".png", [] { frames(1); });
    }
    void chinese() {
        tapNode(mainItem(uitag::kLanguageToggle));
        tapNode(mainItem(uitag::kChinese));
        ASSERT_EQ(g_pLocalizedString->language, 2);
        frames(10);
    }
    AlertLayer* ratePrompt() {
        for (engine::Node* c : menuLayer()->children())
            if (auto* r = dynamic_cast<RateAppLayer*>(c))
                if (auto* d = r->getChildByTag(RateAppLayer::kRateDialog)) return static_cast<AlertLayer*>(d);
        return nullptr;
    }
    AlertLayer* thanks() {
        for (engine::Node* c : menuLayer()->children())
            if (auto* r = dynamic_cast<RateAppLayer*>(c))
                if (auto* d = r->getChildByTag(RateAppLayer::kThanksDialog)) return static_cast<AlertLayer*>(d);
        return nullptr;
    }

    void mainMenuDialogs(const std::string& lang) {
        engine::Menu* menu = static_cast<engine::Menu*>(child(uitag::kMainMenu));
        ASSERT_NE(menu, nullptr);
        // The exit and more-games icons are the last three items but the QR card.
        engine::Node* exitIcon = nullptr;
        engine::Node* moreIcon = nullptr;
        for (engine::Node* n : menu->children()) {
            auto* item = dynamic_cast<engine::MenuItemImage*>(n);
            if (!item || !item->isEnabled()) continue;
            const float x = centre(item).x;
            if (std::abs(x - std::trunc(W - 60)) < 1) exitIcon = item;
            if (std::abs(x - (std::trunc(W - 60) - 100)) < 1) moreIcon = item;
        }
        ASSERT_TRUE(exitIcon && moreIcon);
        tapNode(exitIcon);
        frames(2);
        look(child(uitag::kExitDialog), uitag::kMainMenu, "exit_" + lang);
        tapNode(button(child(uitag::kExitDialog), AlertLayer::kCancel));
        tapNode(moreIcon);
        frames(2);
        look(child(uitag::kMoreGamesDialog), uitag::kMainMenu, "moregames_" + lang);
        tapNode(button(child(uitag::kMoreGamesDialog), AlertLayer::kOk));
        // The rate prompt, due at once, and its thanks.
        engine::UserDefault::instance().setIntegerForKey(RateAppLayer::kSetting, 1);
        menuLayer()->LoadMainMenu();
        frames(40);
        look(ratePrompt(), uitag::kMainMenu, "rate_" + lang);
        tapNode(button(ratePrompt(), AlertLayer::kOk));
        frames(2);
        look(thanks(), uitag::kMainMenu, "rate_thanks_" + lang);
        tapNode(button(thanks(), AlertLayer::kOk));
        frames(45);
    }

    // Too few coins for KittyMan with no video to offer: the plain notice.
    void noCoins(const std::string& lang) {
        gameuser3->levels[6].Value(40 * 90);
        gameuser3->money.Value(120);
        activity->results["onCB_HasReward"] = 0;
        tapNode(mainItem(uitag::kStartButton));
        frames(20);
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kFirstLevel));
        frames(50);
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kFirstCostume + 3));
        frames(15);
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kStartButton));
        frames(2);
        look(child(uitag::kNoCoinsDialog), -1, "pickcos_nocoins_novideo_" + lang);
        tapNode(button(child(uitag::kNoCoinsDialog), AlertLayer::kOk));
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kBackButton));
        frames(20);
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kBackButton));
        frames(60);
    }
};

TEST_F(DialogScreenTest, MainMenuAndCostumeDialogsInEnglishAndChinese) {
    toMainMenu();
    frames(40);
    mainMenuDialogs("en");
    noCoins("en");
    chinese();
    mainMenuDialogs("zh");
    noCoins("zh");
}

// The same dialogs at the player's large text size.
TEST_F(DialogScreenTest, TheSameDialogsInLargeText) {
    cGameOptions::instance().setlargetext(true);
    toMainMenu();
    frames(40);
    mainMenuDialogs("en_large");
    noCoins("en_large");
    chinese();
    mainMenuDialogs("zh_large");
    noCoins("zh_large");
}

}  // namespace
