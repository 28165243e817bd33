/*
 * Carries the menu layer from the launch pictures to the main menu, or straight into a fight, and
 * answers the dialogs raised over both. Menus and dialogs are children found by tag, so the tags
 * present tell what is on screen. Dialog answers come back through onAlertOk and onAlertCancel,
 * which switch on the dialog's number and move on to a countdown, a reward video or the title. A
 * reward video reports by notification, observed only between onEnter and onExit. The fight itself
 * is held and released through the shared gamegl3d->paused flag.
 */
#include "ui/menus/uilayer.h"
#include "bridge/desktopservices.h"
#include "bridge/objcalls.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/gamelayer.h"
#include "framework/globals.h"
#include "l10n/localizedstring.h"
#include "platform/scene/action.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/base/notification_center.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_frame.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "ui/parts/inputhints.h"
#include "ui/parts/rewardvideonode.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uitools.h"
#include "ui/parts/unlockrules.h"

namespace {

engine::Size winsize() { return engine::Director::instance().winSize(); }

// Music comes back only when the player has not switched it off.
void resumeMusic() {
    // A volume of 0.1 or less counts as switched off, so the music then stays paused.
    if (musvolume > 0.1f) engine::AudioEngine::instance().resumeBackgroundMusic();
}

}  // namespace

UILayer* UILayer::create() {
    auto* l = new UILayer();
    l->autorelease();
    return l;
}

UILayer::UILayer() { launch(); }

// Repeats the removal in onExit, so that no observer capturing this layer outlives it even if
// onExit did not run.
UILayer::~UILayer() { engine::NotificationCenter::instance().removeAllObservers(this); }

void UILayer::launch() {
    // Loaded first, because the logo and the loading picture below are created from sprite frame
    // names.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("MainUI.plist");
    LocalizedString::Create();
    addChild(InputHints::create(), kHintsZ, uitag::kInputHints);
    const engine::Size win = winsize();
    // The maker's logo over the loading picture, then the main menu.
    auto* logo = engine::Sprite::createWithSpriteFrameName("vantrik.png");
    logo->setAnchorPoint(0.5f, 0.5f);
    logo->setPosition(win.width / 2, win.height / 2);
    logo->setOpacity(0);
    // Drawn one step above the loading picture at 19. The logo fades in for 0.5 s, holds for 2 s
    // and fades out for 0.5 s, so it is gone at 3 s.
    addChild(logo, 20, uitag::kLaunchLogo);
    logo->runAction(engine::Sequence::create({engine::FadeTo::fadeIn(0.5f), engine::DelayTime::create(2.0f),
                                              engine::FadeTo::fadeOut(0.5f), engine::RemoveSelf::create()}));
    auto* loading = engine::Sprite::createWithSpriteFrameName("Loading_BG.png");
    engine::Size size = loading->contentSize();
    loading->setAnchorPoint(0.5f, 0.5f);
    loading->setPosition(win.width / 2, win.height / 2);
    // Guards the divisions against an empty picture. The extra 100 lets the picture overlap each
    // screen edge by 50: a 480 wide picture on a 960 wide screen is scaled by 1060 / 480, about
    // 2.2.
    if (size.width > 0 && size.height > 0) {
        loading->setScaleX((win.width + 100) / size.width);
        loading->setScaleY((win.height + 100) / size.height);
    }
    addChild(loading, 19, uitag::kLaunchPicture);
    // The picture holds for 2.5 s and fades for 0.5 s, ending together with the logo; after
    // another 0.5 s, at 3.5 s, the main menu loads.
    loading->runAction(engine::Sequence::create({engine::DelayTime::create(2.5f), engine::FadeTo::fadeOut(0.5f),
                                                 engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                                     // StartFightDirect sets the flag, which keeps the
                                                     // main menu from opening over a fight already
                                                     // started.
                                                     if (!launchmenuskipped_) LoadMainMenu();
                                                 }),
                                                 engine::RemoveSelf::create()}));
}

// The cast is unchecked: whatever the scene holds under GameLayer::kMenuTag must be a UILayer. A
// null scene gives null.
UILayer* UILayer::ofScene(engine::Scene* scene) {
    return scene ? static_cast<UILayer*>(scene->getChildByTag(GameLayer::kMenuTag)) : nullptr;
}

// Starts a fight without passing through the menus. Menus already sliding out share the kLeaving
// tag and removeChildByTag takes one child at a time, hence the loop that runs until none is left.
void UILayer::StartFightDirect(int level) {
    launchmenuskipped_ = true;
    removeChildByTag(uitag::kLaunchLogo);
    removeChildByTag(uitag::kLaunchPicture);
    // Gone at once, not slid out: the fight's first frame shows no menu.
    for (int tag : {uitag::kMainMenu, uitag::kPickLevel, uitag::kPickChar, uitag::kRecordsMenu}) removeChildByTag(tag);
    while (getChildByTag(uitag::kLeaving)) removeChildByTag(uitag::kLeaving);
    // The main menu that sets the volumes is skipped too.
    ApplySoundSwitch();
    if (!gamegl3d) return;
    const sFightDef def = gamegl3d->startfight(level);
    // The overlay and the continue rule as the play button sets them up; no
    // countdown, so a command-line fight runs from its first frame.
    rebornoffer = !def.street();
    LoadGameMenu(def);
}

void UILayer::SetDemo(bool on) {
    demo_ = on;
    // Removed before the test, so switching on twice leaves one label and switching off needs no
    // other step.
    removeChildByTag(uitag::kDemoLabel);
    if (!on) return;
    const engine::Size win = winsize();
    // Under the fight overlay's band, clear of the HUD and the controls.
    if (auto* label = MakeLabel(UIString("DemoStr"), false, uicolor::kWhite, 0.8f, {0.5f, 1})) {
        label->setPosition(win.width / 2, win.height - kDemoLabelTop);
        FitWidth(label, win.width - 40);
        addChild(label, 30, uitag::kDemoLabel);
    }
}

void UILayer::onEnter() {
    Layer::onEnter();
    auto& nc = engine::NotificationCenter::instance();
    nc.addObserver(this, "APP_ENTER_FOREGROUND", [this](engine::Ref* o) { onAppEnterForeground(o); });
    nc.addObserver(this, RewardVideoNode::kNotification, [this](engine::Ref* o) {
        // Only a video node of this layer's own is answered.
        for (engine::Node* c : children())
            if (static_cast<engine::Ref*>(c) == o) {
                // Handling the reward removes the node from the very list being walked, so the
                // loop must end right after it.
                onVideoReward(static_cast<RewardVideoNode*>(c));
                return;
            }
    });
    engine::Director::instance().scheduler().schedulePerFrame(this, [this](float dt) { InGameUpdate(dt); });
    // On the desktop the leaderboards the ranking button asks for are the
    // player's own records, shown in the game's style.
    DesktopServices::setLeaderboardViewer([this] { LoadRecordsMenu(); });
}

void UILayer::onExit() {
    // The viewer captures this layer and is held outside it, so it must be cleared before the
    // layer leaves the scene.
    DesktopServices::setLeaderboardViewer(nullptr);
    engine::NotificationCenter::instance().removeAllObservers(this);
    engine::Director::instance().scheduler().unscheduleAll(this);
    Layer::onExit();
}

// Expects the menu to be added under its tag already; it is put one screen width aside and slides
// to x = 0 in 0.3 s. With no such child nothing happens.
void UILayer::SetMenuIn(int tag, bool fromLeft) {
    engine::Node* n = getChildByTag(tag);
    if (!n) return;
    n->setPosition(fromLeft ? -winsize().width : winsize().width, 0);
    n->runAction(engine::MoveTo::create(0.3f, {0, 0}));
}

void UILayer::SetMenuOut(int tag, bool toLeft) {
    engine::Node* n = getChildByTag(tag);
    if (!n) return;
    // Retagging frees the menu's own tag at once, so a new menu can be added under it while this
    // one is still sliding away.
    n->setTag(uitag::kLeaving);
    // A slide-in still running would otherwise keep moving the node against the slide-out.
    n->stopAllActions();
    n->runAction(
        engine::Sequence::create({engine::MoveTo::create(0.3f, {toLeft ? -winsize().width : winsize().width, 0}),
                                  engine::RemoveSelf::create()}));
}

void UILayer::PauseGame() {
    if (gamegl3d) gamegl3d->paused = true;
}

void UILayer::ResumeGame() {
    if (gamegl3d) gamegl3d->paused = false;
}

int UILayer::getLastLevel() const { return gameuser3 ? unlock::lastlevel(*gameuser3) : 0; }

// The tag serves twice: as the dialog's number, which the answer handlers switch on, and as the
// child tag for lookups. Returns null when the dialog could not be created.
AlertLayer* UILayer::RaiseDialog(const char* text, int tag, AlertType type, bool systemFont, int z) {
    AlertLayer* d = AlertLayer::create(text, tag, this, type, engine::TextAlignment::Center, systemFont);
    if (d) addChild(d, z, tag);
    return d;
}

// Does not pause the fight itself; startFight calls PauseGame first, and the countdown's OK in
// onAlertOk lets the fight run again.
void UILayer::RaiseCountdown() {
    if (AlertLayer* d = AlertLayer::CreateCountdown(3, uitag::kCountdown, this)) addChild(d, 0, uitag::kCountdown);
}

void UILayer::onAlertOk(AlertLayer* dialog) {
    switch (dialog->number()) {
        // Resuming takes two steps: the pause dialog's OK only raises the countdown, and the game
        // and music start again when that one reports OK.
        case uitag::kPauseDialog: RaiseCountdown(); break;
        case uitag::kCountdown:
            ResumeGame();
            resumeMusic();
            break;
        case uitag::kExitDialog: engine::Director::instance().end(); break;
        case uitag::kCoinsForVideoDialog: addChild(RewardVideoNode::create(RewardVideoNode::kCoins)); break;
        case uitag::kMoreGamesDialog: ObjCalls::ShowMoreApps(); break;
        case uitag::kContinueOffer:
            // Tagged so that cancelling the wait dialog can find and remove it. Clearing
            // rebornoffer below withdraws the continue offer once it has been taken.
            addChild(RewardVideoNode::create(RewardVideoNode::kContinue), 10, uitag::kContinueVideo);
            rebornoffer = false;
            RaiseDialog(UIString("dlg_wait_video"), uitag::kWaitDialog, ALERT_CANCEL, true, 10);
            break;
        case uitag::kWaitDialog: RaiseCountdown(); break;
        case uitag::kCoinRewardDialog:
            if (gameuser3) {
                // Uses the same calculation as the dialog's text, so the coins added match the
                // amount shown as long as the last level has not changed in between.
                gameuser3->addcoins(unlock::videoreward(getLastLevel()));
                gameuser3->save();
            }
            PlayEffect(uisound::kCoin);
            UpdateCoins();
            break;
        default: break;
    }
}

void UILayer::onAlertCancel(AlertLayer* dialog) {
    switch (dialog->number()) {
        case uitag::kPauseDialog:
            ResumeGame();
            resumeMusic();
            removeChildByTag(uitag::kGameMenu);
            LoadMainMenu();
            if (gamegl3d) gamegl3d->goTitle();
            break;
        case uitag::kContinueOffer:
            rebornoffer = false;
            ResumeGame();
            break;
        case uitag::kWaitDialog:
            // Once removed, the node is no longer among the children, so a late notification from
            // it is ignored by the observer set in onEnter.
            removeChildByTag(uitag::kContinueVideo);
            rebornoffer = false;
            ResumeGame();
            break;
        default: break;
    }
}

// Tells whether a dialog already holds the fight, so that a second pause is not raised over it.
bool UILayer::fightDialogShown() const {
    for (int tag : {uitag::kPauseDialog, uitag::kCountdown, uitag::kContinueOffer, uitag::kWaitDialog})
        if (getChildByTag(tag)) return true;
    return false;
}

void UILayer::pauseIfFightRunning() {
    if (fightDialogShown()) return;
    auto* overlay = static_cast<engine::Menu*>(getChildByTag(uitag::kGameMenu));
    // A missing or disabled overlay means there is no running fight to pause.
    if (!overlay || !overlay->isEnabled()) return;
    if (engine::Node* pause = overlay->getChildByTag(uitag::kPauseButton)) menuCallbackPause(pause);
}

void UILayer::onAppEnterForeground(engine::Ref*) {
    auto* overlay = static_cast<engine::Menu*>(getChildByTag(uitag::kGameMenu));
    if (fightDialogShown() || !overlay || !overlay->isEnabled()) return;
    // Checked again when it runs: two returns in one frame pause once.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0), engine::CallFunc::create([this] { pauseIfFightRunning(); })}));
}

void UILayer::onVideoReward(RewardVideoNode* node) {
    // Keeps the node alive through the handling and removeFromParent, which may drop the last
    // other reference; the release at the end balances it.
    node->retain();
    if (node->mode == RewardVideoNode::kCoins) {
        std::string text = int2str(unlock::videoreward(getLastLevel()), UIString("dlg_getReward"));
        // The dialog keeps its number, so its OK still pays the coins, but its child tag becomes
        // kWaitDialog, which makes fightDialogShown count it.
        if (AlertLayer* d = RaiseDialog(text.c_str(), uitag::kCoinRewardDialog, ALERT_OK, true, 10))
            d->setTag(uitag::kWaitDialog);
    } else {
        onContinueVideo(node);
    }
    node->removeFromParent();
    node->release();
}
