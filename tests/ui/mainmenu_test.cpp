#include "ui_fixture.h"
#include "platform/scene/sprite.h"
#include <cmath>

namespace {

using MainMenuTest = UiTest;

TEST_F(MainMenuTest, LaunchShowsLogoAndLoadingPictureThenTheMainMenuInEnglish) {
    frames(10);
    UILayer* ui = menuLayer();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->children().size(), 3u);  // the logo over the loading picture, and the key hints
    EXPECT_NE(ui->getChildByTag(uitag::kLaunchLogo), nullptr);
    EXPECT_NE(ui->getChildByTag(uitag::kLaunchPicture), nullptr);
    EXPECT_EQ(ui->getChildByTag(uitag::kMainMenu), nullptr);
    frames(130);  // 3.5 s: the menu is built as the loading picture goes
    ASSERT_NE(child(uitag::kMainMenu), nullptr);
    EXPECT_EQ(audio->music, "bgm/QMV-Darkseid.mp3");
    EXPECT_TRUE(audio->musicPlaying);
    EXPECT_FALSE(ObjCalls::AdsBannerIsVisibled());
    ASSERT_NE(g_pLocalizedString, nullptr);
    EXPECT_EQ(g_pLocalizedString->language, 0);  // a new player starts in English
    engine::Node* start = mainItem(uitag::kStartButton);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(textOf(start->getChildByTag(uitag::kCaption)), g_pLocalizedString->GetString("startBtn"));
    frames(60);
    for (engine::Node* c : ui->children()) EXPECT_NE(c->tag(), -1);  // logo and picture are gone
    // The title has dropped in to 50 below the top edge.
    engine::Node* title = mainItem(uitag::kTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->position().y, H - title->contentSize().height / 2 - 50, 0.5);
    EXPECT_EQ(static_cast<engine::MenuItem*>(start)->opacity(), 255);
}

TEST_F(MainMenuTest, LanguageToggleShowsTheChoicesAndAChoiceSwitchesEveryTextAtOnce) {
    toMainMenu();
    frames(40);
    engine::Node* toggle = mainItem(uitag::kLanguageToggle);
    ASSERT_NE(toggle, nullptr);
    const engine::Vec2 at = centre(toggle);
    for (int i = 0; i < 2; ++i) {  // twice in a row: the choices stay up, nothing else changes
        tap(at.x, at.y);
        EXPECT_TRUE(mainItem(uitag::kEnglish)->isVisible());
        EXPECT_TRUE(mainItem(uitag::kChinese)->isVisible());
        EXPECT_EQ(g_pLocalizedString->language, 0);
    }
    const int clicks = audio->effectsPlayed;
    const std::string english = g_pLocalizedString->GetString("startBtn");
    tapNode(mainItem(uitag::kChinese));
    EXPECT_EQ(audio->effectsPlayed, clicks + 1);
    ASSERT_EQ(g_pLocalizedString->language, 2);
    const std::string chinese = g_pLocalizedString->GetString("startBtn");
    EXPECT_NE(chinese, english);
    EXPECT_EQ(textOf(mainItem(uitag::kStartButton)->getChildByTag(uitag::kCaption)), chinese);
    EXPECT_FALSE(mainItem(uitag::kEnglish)->isVisible());
    EXPECT_FALSE(mainItem(uitag::kChinese)->isVisible());
    EXPECT_TRUE(mainItem(uitag::kLanguageToggle)->isVisible());
    // The toggle now shows the Chinese flag.
    auto* flag = static_cast<engine::Sprite*>(
        static_cast<engine::MenuItemSprite*>(mainItem(uitag::kLanguageToggle))->normalImage());
    EXPECT_EQ(flag->spriteFrame(), engine::SpriteFrameCache::instance().spriteFrameByName("Button_CN.png"));
    // The credits line is in the new language too.
    auto* credits = static_cast<engine::MenuItemLabel*>(mainItem(uitag::kCreditsLine));
    ASSERT_NE(credits, nullptr);
    const std::string creditsText = textOf(credits->label());
    EXPECT_TRUE(creditsText == g_pLocalizedString->GetString("GraphicBy") ||
                creditsText == g_pLocalizedString->GetString("ProgramedBy") ||
                creditsText == g_pLocalizedString->GetString("MusicBy"))
        << creditsText;
    // A dialog raised afterwards speaks the new language.
    menuLayer()->menuCallbackQuitGame(nullptr);
    auto* dialog = static_cast<AlertLayer*>(child(uitag::kExitDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(button(dialog, AlertLayer::kOk)->getChildByTag(uitag::kCaption)),
              g_pLocalizedString->GetString("OkBtn"));
    tapNode(button(dialog, AlertLayer::kCancel));

    // Saved: the next start-up builds its main menu in Chinese.
    ASSERT_NE(gameuser3, nullptr);
    EXPECT_EQ(gameuser3->language, 2);
    TearDown();
    SetUp();
    toMainMenu();
    EXPECT_EQ(g_pLocalizedString->language, 2);
    EXPECT_EQ(textOf(mainItem(uitag::kStartButton)->getChildByTag(uitag::kCaption)), chinese);
}

TEST_F(MainMenuTest, SoundButtonSwitchesBothVolumesAndIsSaved) {
    toMainMenu();
    engine::Node* sound = nullptr;
    for (engine::Node* c : child(uitag::kMainMenu)->children())
        if (c->position().x == 150 && c->position().y == 60) sound = c;
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(audio->effectsVolume, 0.8f, 1e-6);
    const int clicks = audio->effectsPlayed;
    tapNode(sound);
    EXPECT_NE(sound->getChildByTag(uitag::kSoundOff), nullptr);
    EXPECT_EQ(audio->effectsPlayed, clicks);  // switching off makes no click
    EXPECT_LE(sfxvolume, 0.1f);
    EXPECT_LE(musvolume, 0.1f);
    EXPECT_TRUE(audio->musicPaused);
    ASSERT_TRUE(gameuser3->load());
    EXPECT_FALSE(gameuser3->soundon);
    // A dialog's click stays silent too.
    menuLayer()->menuCallbackMoreGames(nullptr);
    tapNode(button(child(uitag::kMoreGamesDialog), AlertLayer::kOk));
    EXPECT_EQ(audio->effectsPlayed, clicks);

    tapNode(sound);
    EXPECT_EQ(sound->getChildByTag(uitag::kSoundOff), nullptr);
    EXPECT_EQ(audio->effectsPlayed, clicks + 1);
    EXPECT_NEAR(audio->effectsVolume, 0.8f, 1e-6);
    EXPECT_FALSE(audio->musicPaused);
    ASSERT_TRUE(gameuser3->load());
    EXPECT_TRUE(gameuser3->soundon);
}

TEST_F(MainMenuTest, ExitAsksFirstAndTheDialogIsModal) {
    toMainMenu();
    frames(40);
    const float X = W - 60;
    tap(X, 60);
    auto* dialog = static_cast<AlertLayer*>(child(uitag::kExitDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), g_pLocalizedString->GetString("MsgExit"));
    EXPECT_TRUE(ObjCalls::AdsBannerIsVisibled());  // dialogs show the banner
    // Under the dialog the main menu does not react.
    cGameState* title = gamegl3d->state;
    tapNode(mainItem(uitag::kStartButton));
    tap(X - 200, 60);
    EXPECT_EQ(gamegl3d->state, title);
    EXPECT_EQ(count("onShowLeaderboards"), 0);
    EXPECT_NE(child(uitag::kMainMenu), nullptr);

    tapNode(button(dialog, AlertLayer::kCancel));
    EXPECT_EQ(child(uitag::kExitDialog), nullptr);
    EXPECT_FALSE(ObjCalls::AdsBannerIsVisibled());
    EXPECT_FALSE(engine::Director::instance().isEnding());
    tap(X, 60);
    tapNode(button(child(uitag::kExitDialog), AlertLayer::kOk));
    EXPECT_TRUE(engine::Director::instance().isEnding());
}

TEST_F(MainMenuTest, RankingAndMoreGamesGoToTheBridge) {
    toMainMenu();
    frames(40);
    const float X = W - 60;
    tap(X - 200, 60);
    EXPECT_EQ(count("onShowLeaderboards"), 1);
    EXPECT_EQ(child(uitag::kRecordsMenu), nullptr);  // the Java part shows them
    tap(X - 100, 60);
    ASSERT_NE(child(uitag::kMoreGamesDialog), nullptr);
    EXPECT_EQ(count("onCallOpenUrl"), 0);
    tapNode(button(child(uitag::kMoreGamesDialog), AlertLayer::kOk));
    ASSERT_EQ(count("onCallOpenUrl"), 1);
    EXPECT_NE(activity->calls.back().find("store/apps/dev?id="), std::string::npos) << activity->calls.back();
}

// A build that names no store page (the default one) has no "more games"
// button and asks for no rating: both would lead nowhere.
TEST_F(MainMenuTest, WithoutAStorePageNeitherMoreGamesNorTheRatePrompt) {
    ObjCalls::setStoreDeveloperUrl("");
    engine::UserDefault::instance().setIntegerForKey(RateAppLayer::kSetting, 1);  // long due
    toMainMenu();
    frames(40);
    for (engine::Node* n : child(uitag::kMainMenu)->children())
        EXPECT_FALSE(std::abs(n->position().x - (std::trunc(W - 60) - 100)) < 1 && std::abs(n->position().y - 60) < 1)
            << "a more-games button";
    for (engine::Node* c : menuLayer()->children()) EXPECT_EQ(dynamic_cast<RateAppLayer*>(c), nullptr);
    EXPECT_EQ(count("onCallOpenUrl"), 0);
}

TEST_F(MainMenuTest, StartSlidesTheMenuOutAndShowsTheLevelPickScreen) {
    toMainMenu();
    frames(40);
    cGameState* title = gamegl3d->state;
    const int clicks = audio->effectsPlayed;
    tapNode(mainItem(uitag::kStartButton));
    EXPECT_EQ(audio->effectsPlayed, clicks + 1);
    EXPECT_NE(gamegl3d->state, title);
    EXPECT_EQ(child(uitag::kMainMenu), nullptr);  // leaving: tag -1 at once
    frames(13);
    for (engine::Node* c : menuLayer()->children()) EXPECT_NE(c->tag(), uitag::kLeaving);
}

}  // namespace

namespace {

class TitleScreenTest : public UiTest {
protected:
    bool readsPixels() const override { return true; }
};

// Between the loading picture and the main menu only the title screen shows:
// the deep green field with darker, translucent silhouettes over it.
TEST_F(TitleScreenTest, IsAGreenFieldWithDarkSilhouettes) {
    frames(128);  // the loading picture has faded, the menu is not built yet
    ASSERT_EQ(child(uitag::kMainMenu), nullptr);
    engine::Image shot;
    engine::Director::instance().captureNextFrame(&shot);
    frames(1);
    ASSERT_EQ(shot.rgba.size(), size_t(W) * size_t(H) * 4);
    size_t field = 0, shade = 0, other = 0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4) {
        int r = shot.rgba[i], g = shot.rgba[i + 1], b = shot.rgba[i + 2];
        if (std::abs(r - 4) <= 3 && std::abs(g - 64) <= 3 && std::abs(b - 16) <= 3) ++field;
        else if (r <= 12 && g >= 20 && g < 61 && b <= 20 && g > 2 * b) ++shade;  // one or more silhouettes over it
        else ++other;
    }
    const size_t all = shot.rgba.size() / 4;
    EXPECT_GT(field, all / 5);
    EXPECT_GT(shade, all / 20);
    EXPECT_LT(other, all / 100);  // nothing else: no stray texture or text
}

}  // namespace

namespace {

// The strings start in the device's language, but a new player's saved
// language is English, and the main menu applies the saved one.
TEST_F(MainMenuTest, ANewPlayerOnAChineseDeviceStartsInEnglish) {
    TearDown();
    const char* old = std::getenv("LC_ALL");
    std::string saved = old ? old : "";
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    SetUp();
    EXPECT_EQ(g_pLocalizedString->language, 1);  // the launch uses the device's
    toMainMenu();
    EXPECT_EQ(g_pLocalizedString->language, 0);
    if (old) setenv("LC_ALL", saved.c_str(), 1);
    else unsetenv("LC_ALL");
}

}  // namespace
