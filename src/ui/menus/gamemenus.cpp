// The fight menus of the menu layer: the overlay with coins, time, best and
// KO, the watch for the fight's end, pause, the continue offer, and the win
// and failure screens with their bonuses and records.
#include <algorithm>
#include <string>
#include "bridge/leaderboards.h"
#include "bridge/objcalls.h"
#include "fight/play/fightend3.h"
#include "fight/play/fightresult3.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "framework/printtime.h"
#include "graphics/graph.h"
#include "l10n/stringkeys.h"
#include "platform/scene/action.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "platform/scene/layer.h"
#include "platform/base/log.h"
#include "platform/scene/sprite.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "ui/parts/rewardvideonode.h"
#include "ui/parts/uipanel.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/unlockrules.h"
#include "ui/parts/uitools.h"

namespace {

constexpr float kRevealText = 2.0f;      // end screens: time and bonus appear, the bonus rings up
constexpr float kRevealButtons = 3.0f;   // end screens: the buttons appear
constexpr int kInterstitialPause = 120;  // seconds between two interstitials
constexpr float kTopShadeHeight = 92;    // the dark band under the overlay's texts
constexpr float kHudClearance = 8;       // between the fight's HUD and a dialog over it
constexpr float kAssistNoteDrop = 95;    // the assist's note, under the bonus line

engine::Size winsize() { return engine::Director::instance().winSize(); }

engine::Menu* overlay(const engine::Node* layer) {
    return static_cast<engine::Menu*>(layer->getChildByTag(uitag::kGameMenu));
}

void setLabelText(engine::Node* item, const std::string& text) {
    auto* l = item ? static_cast<engine::MenuItemLabel*>(item) : nullptr;
    if (!l || !l->label()) return;
    auto* label = static_cast<engine::LabelBMFont*>(l->label());
    if (label->getString() != text) label->setString(text);
}

// A string-table text that takes a time (minutes, seconds, hundredths),
// printed with `ticks`; a text of another shape is shown as it stands.
std::string timeText(const char* key, int ticks) {
    const char* format = UIString(key);
    if (formatArgs(format) != "ddd") {
        engine::logError("\"%s\" is not a time format: %s", key, format);
        return format;
    }
    char buf[256];
    printtime(buf, sizeof buf, format, std::max(ticks, 0));
    return buf;
}

// A string-table text filled with up to three ints when it takes exactly
// `args` of them; otherwise shown as it stands.
std::string formatText(const char* key, const char* args, int a, int b = 0, int c = 0) {
    const char* format = UIString(key);
    if (formatArgs(format) != args) {
        engine::logError("\"%s\" does not take \"%s\": %s", key, args, format);
        return format;
    }
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

int record(int level) { return gameuser3 && level >= 0 && level < kLevelCount ? gameuser3->levels[level].Value() : 0; }

int pickedLevel() { return gamegl3d ? gamegl3d->level : 0; }

// A disabled bitmap-font label item in the outlined font and yellow.
engine::MenuItemLabel* overlayLabel(float scale, float anchorx, float x, float y) {
    auto* label = engine::LabelBMFont::create("", UIFont(false), 0, engine::TextAlignment::Left);
    if (!label) return nullptr;
    label->setColor(uicolor::kYellow);
    auto* item = engine::MenuItemLabel::create(label);
    item->setEnabled(false);
    item->setDisabledColor(uicolor::kYellow);
    item->setScale(scale);
    item->setAnchorPoint(anchorx, 0.5f);
    item->setPosition(x, y);
    return item;
}

// A dark band along the top of the window under the overlay's texts, so
// that they read over the bright posters of the street as over the dojo.
engine::MenuItem* topShade(float W, float H) {
    constexpr float kHeight = kTopShadeHeight;
    auto* band = engine::MenuItem::create();
    band->setEnabled(false);
    band->setContentSize({W, kHeight});
    band->setAnchorPoint(0, 0);
    band->setPosition(0, H - kHeight);
    auto* shade = engine::LayerColor::create({0, 0, 0, 130});
    shade->setContentSize({W, kHeight});
    band->addChild(shade);
    return band;
}

// A dark plate under the KO counter, which the street puts over its
// brightest posters: the yellow count reads on it whatever is behind.
engine::MenuItem* koPlate(float x, float y) {
    constexpr float kWidth = 210, kHeight = 54;
    auto* plate = engine::MenuItem::create();
    plate->setEnabled(false);
    plate->setContentSize({kWidth, kHeight});
    plate->setAnchorPoint(0.5f, 0.5f);
    plate->setPosition(x, y);
    auto* card = UIPanel::create({});
    card->frame(0, 0, kWidth, kHeight, 0);
    card->setOpacity(200);
    plate->addChild(card);
    return plate;
}

// An outlined-font text of an end screen or dialog, centred at (x, y), at
// `scale` or smaller: kept inside the window whatever the language makes of it.
engine::LabelBMFont* screenText(const std::string& text, float x, float y, float scale = 1) {
    auto* label = engine::LabelBMFont::create(text, UIFont(false), 0, engine::TextAlignment::Center);
    if (!label) return nullptr;
    label->setAnchorPoint(0.5f, 0.5f);
    label->setPosition(x, y);
    scale *= UITextScale();
    const float room = winsize().width - 80, w = label->contentSize().width;
    label->setScale(w * scale > room ? room / w : scale);
    return label;
}

void pauseMusic() { engine::AudioEngine::instance().pauseBackgroundMusic(); }

// The KO line of the overlay and of the pause text.
std::string koText(const cStatePlay3& f, const char* withTarget, const char* alone) {
    char buf[64];
    if (f.def.street()) std::snprintf(buf, sizeof buf, alone, f.kills);
    else std::snprintf(buf, sizeof buf, withTarget, f.deadlist.count, fightkotarget(f));
    return buf;
}

// The running fight's result for an end screen (an empty one when no fight
// is published).
sFightResult endresult() {
    if (const cStatePlay3* f = gameplay3) return fightresult(*f);
    return sFightResult();
}

// Under an end screen the overlay stops (disabled) and is hidden, and so is
// the fight's own HUD, so that neither shows through behind the screen.
void endOverlay(engine::Menu* overlay) {
    overlay->setEnabled(false);
    overlay->setVisible(false);
    if (cStatePlay3* f = gameplay3) f->hudhidden = true;
}

}  // namespace

// ---- overlay ----------------------------------------------------------------

void UILayer::LoadGameMenu(const sFightDef& def) {
    CloseGameMenu();
    const engine::Size win = winsize();
    const float W = win.width, H = win.height;
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 0, uitag::kGameMenu);
    menu->addChild(topShade(W, H), -1);
    menu->addChild(koPlate(W / 2, H - 50), -1);
    if (auto* coins = overlayLabel(0.8f, 1, W - 100, H - 30)) menu->addChild(coins, 0, uitag::kCoinCounter);
    if (auto* time = overlayLabel(0.6f, 0, 100, H - 50)) menu->addChild(time, 0, uitag::kTimeLabel);
    if (auto* ko = overlayLabel(1, 0.5f, W / 2, H - 50)) {
        // Counted from the start, on its plate, under a countdown too.
        if (const cStatePlay3* f = gameplay3) setLabelText(ko, koText(*f, "KO:%d/%d", "KO:%d"));
        menu->addChild(ko, 0, uitag::kKoLabel);
    }
    auto* pause = engine::MenuItemImage::createWithSpriteFrameNames("btn_pause.png", "", "",
                                                                    [this](engine::Ref* r) { menuCallbackPause(r); });
    pause->setPosition(pause->contentSize().width / 2 + 10, H - 50);
    menu->addChild(pause, 0, uitag::kPauseButton);
    // The fight's keys go on to its controls; Esc and Start pause.
    menu->setPassesKeys(true);
    menu->setBackItem(pause);
    PlayMusic(def.street() ? uisound::kStreetMusic : uisound::kLevelMusic, true);
}

void UILayer::CloseGameMenu() { removeChildByTag(uitag::kGameMenu); }

void UILayer::InGameUpdate(float) {
    engine::Menu* menu = overlay(this);
    if (!menu || !gamegl3d || gamegl3d->paused) return;
    if (gameuser3) setLabelText(menu->getChildByTag(uitag::kCoinCounter), int2str(gameuser3->money.Value(), "$:%dk"));
    const cStatePlay3* f = gameplay3;
    if (!menu->isEnabled() || !f || gamegl3d->state != f) return;
    const int best = record(f->def.level());
    std::string time = best < 1 ? UIString("bestNoneStr") : timeText("bestStr", best);
    setLabelText(menu->getChildByTag(uitag::kTimeLabel), time + "\n" + timeText("TimeStr1", f->tick));
    setLabelText(menu->getChildByTag(uitag::kKoLabel), koText(*f, "KO:%d/%d", "KO:%d"));
    if (demo_) return;  // its end is the demo's runner's to take, and keeps nothing
    if (!f->playerlost) {
        if (!fightwon(*f)) return;
        LoadWinMenu();
        endOverlay(menu);
        return;
    }
    if (rebornoffer) {
        rebornoffer = false;
        if (ObjCalls::ADS_IsRewardReady()) {
            rebornoffer = true;
            RaiseDialog(UIString("dlg_ask_reborn"), uitag::kContinueOffer, ALERT_OK_CANCEL, true);
            PauseGame();
            pauseMusic();
            return;
        }
    }
    LoadFailedMenu();
    endOverlay(menu);
}

// ---- pause ------------------------------------------------------------------

// Between the pause title and the fight's summary under it.
constexpr float kPauseTextGap = 16;

void UILayer::menuCallbackPause(engine::Ref*) {
    RaisePauseDialog();
    actionCallbackShowAds();
    PauseGame();
    pauseMusic();
    PlayEffect(uisound::kClick);
}

AlertLayer* UILayer::RaisePauseDialog() {
    AlertLayer* d = AlertLayer::CreatePause(uitag::kPauseDialog, this, [this] { OpenOptions(true); });
    const engine::Size win = winsize();
    // The running fight's level, time and knock-outs (the level picked last
    // when no fight is current); the street goes by its name, as on the
    // costume menu, not as a 21st level.
    const cStatePlay3* f = gamegl3d && gameplay3 && gamegl3d->state == gameplay3 ? gameplay3 : nullptr;
    const sFightDef def = f ? f->def : sFightDef(pickedLevel());
    std::string text = def.street() ? UIString("LevelHkDesc") : int2str(def.level() + 1, UIString("LevelDesc"));
    if (f) text += "\n" + timeText("TimeStr", f->tick) + "\n" + koText(*f, "KO : %d/%d", "KO : %d");
    if (auto* summary = screenText(text, win.width / 2, win.height / 2)) {
        // Under the title, then the card is laid out round both.
        if (const engine::Node* title = d->getChildByTag(AlertLayer::kText)) {
            const float titleBottom = title->position().y - title->contentSize().height * title->scaleY() / 2;
            summary->setPosition(win.width / 2,
                                 titleBottom - kPauseTextGap - summary->contentSize().height * summary->scaleY() / 2);
        }
        d->addChild(summary);
        // The card between the overlay's band and the HUD, covering neither.
        const float scale = gamegl3d && gamegl3d->graph ? gamegl3d->graph->scaley : 1;
        d->setCardBand(float(cStatePlay3gui::kHudTop) * scale + kHudClearance, win.height - kTopShadeHeight);
        d->layoutCard();
    }
    // Back (and the focus at first) is Continue, not the dialog's cancel,
    // which quits the fight: Esc or Start twice goes back to the fight.
    if (engine::Menu* buttons = d->GetMenu()) {
        auto* resume = static_cast<engine::MenuItem*>(buttons->getChildByTag(AlertLayer::kOk));
        buttons->setBackItem(resume);
        buttons->setDefaultItem(resume);
    }
    addChild(d, 0, uitag::kPauseDialog);
    return d;
}

void UILayer::actionCallbackShowAds() { ObjCalls::ADS_ShowInterstitial(kInterstitialPause); }

void UILayer::actionCallbackSetVisible(engine::Node* node) {
    if (node) node->setVisible(true);
}

// ---- the continue -------------------------------------------------------------

void UILayer::onContinueVideo(RewardVideoNode* node) {
    if (!node->completed) return;  // the waiting dialog stays until cancelled
    removeChildByTag(uitag::kWaitDialog);
    if (cStatePlay3* f = gameplay3) revivehero(*f);
    RaiseDialog(UIString("dlg_wait_reborn"), uitag::kWaitDialog, ALERT_OK, true, 10);
}

// ---- end screens ----------------------------------------------------------------

// A layer over the whole window with the dark backdrop, added under `tag`.
engine::Layer* UILayer::endScreen(int tag) {
    auto* screen = engine::Layer::create();
    auto* backdrop = engine::LayerColor::create({0, 0, 0, 200});
    backdrop->setContentSize(winsize());
    backdrop->setAnchorPoint(0, 0);
    screen->addChild(backdrop, -1, AlertLayer::kBackdrop);
    addChild(screen, 0, tag);
    return screen;
}

// The time, then the bonus, which rings up as it appears (it was paid when
// the screen opened).
void UILayer::addEndTexts(engine::Node* screen) {
    const engine::Size win = winsize();
    if (auto* time = screenText(timeText("TimeStr", fightend_.tick), win.width / 2, win.height / 2)) {
        time->setVisible(false);
        time->runAction(
            engine::Sequence::create({engine::DelayTime::create(kRevealText),
                                      engine::CallFunc::create([this, time] { actionCallbackSetVisible(time); })}));
        screen->addChild(time);
    }
    const std::string bonus = fightend_.def.street()
                                  ? formatText("StreetBonusStr", "dd", fightend_.kills, fightend_.bonus)
                                  : formatText("BonusStr", "ddd", fightend_.ko, fightend_.target, fightend_.bonus);
    // A fight the assist helped says why it leaves no record.
    if (fightend_.assisted)
        if (auto* note =
                screenText(UIString("AssistNoRecords"), win.width / 2, win.height / 2 - kAssistNoteDrop, 0.7f)) {
            note->setColor(uicolor::kYellow);
            screen->addChild(note, 0, uitag::kAssistNote);
        }
    if (auto* text = screenText(bonus, win.width / 2, win.height / 2 - 50)) {
        text->setVisible(false);
        text->runAction(
            engine::Sequence::create({engine::DelayTime::create(kRevealText), engine::CallFunc::create([this, text] {
                                          actionCallbackSetVisible(text);
                                          PlayEffect(uisound::kCoin);
                                      })}));
        screen->addChild(text);
    }
}

// "MenuBtn" and the screen's own button side by side, shown after 3 s; an
// interstitial is asked for once they are.
void UILayer::addEndButtons(engine::Node* screen, int tag, const char* key, void (UILayer::*callback)(engine::Ref*)) {
    auto* menu = engine::Menu::create();
    engine::MenuItem* items[] = {CreateButton("Button_03.png", UIString("MenuBtn"), UIFont(true), uicolor::kCaption,
                                              [this](engine::Ref* r) { menuCallbackBackToMainMenu(r); }),
                                 CreateButton("Button_03.png", UIString(key), UIFont(true), uicolor::kCaption,
                                              [this, callback](engine::Ref* r) { (this->*callback)(r); })};
    for (engine::MenuItem* item : items) {
        if (!item) continue;
        item->setVisible(false);
        menu->addChild(item);
    }
    // Back leads to the main menu; keys start on the screen's own button.
    menu->setBackItem(items[0]);
    menu->setDefaultItem(items[1]);
    menu->alignItemsHorizontally(50);
    menu->setPosition(winsize().width / 2, 140);
    screen->addChild(menu, 1, tag);
    menu->runAction(
        engine::Sequence::create({engine::DelayTime::create(kRevealButtons), engine::CallFunc::create([this, menu] {
                                      for (engine::Node* item : menu->children()) actionCallbackSetVisible(item);
                                      actionCallbackShowAds();
                                  })}));
}

void UILayer::LoadWinMenu() {
    CloseWinMenu();
    PauseGame();
    fightend_ = endresult();
    actionCallbackAddBouns(nullptr);
    const engine::Size win = winsize();
    engine::Layer* screen = endScreen(uitag::kWinScreen);
    const int level = fightend_.def.level();
    if (auto* title = screenText(int2str(level + 1, UIString("WinTitle")), win.width / 2, 0, 1.5f)) {
        title->setPosition(win.width / 2, win.height - 20 - title->contentSize().height * title->scaleY() / 2);
        screen->addChild(title);
    }
    if (level >= 0 && level < kLeaderboardCount && !fightend_.assisted)
        ObjCalls::ReportScore(fightend_.tick * 25, kLeaderboardIds[level]);
    addEndTexts(screen);
    addEndButtons(screen, uitag::kWinScreen, "NextBtn", &UILayer::menuCallbackNextLevel);
    ObjCalls::AdsBannerVisibled(true);
}

void UILayer::CloseWinMenu() {
    engine::Node* screen = getChildByTag(uitag::kWinScreen);
    if (!screen) return;
    ObjCalls::AdsBannerVisibled(false);
    if (gameuser3 && recordresult(*gameuser3, fightend_)) gameuser3->save();
    removeChild(screen);
}

void UILayer::LoadFailedMenu() {
    CloseFailedMenu();
    PauseGame();
    fightend_ = endresult();
    actionCallbackAddBouns(nullptr);
    const engine::Size win = winsize();
    engine::Layer* screen = endScreen(uitag::kFailedScreen);
    if (engine::MenuItem* title = CreateButton("", UIString("FailedTitle"), UIFont(false), uicolor::kWhite, nullptr)) {
        title->setEnabled(false);
        static_cast<engine::MenuItemLabel*>(title)->setDisabledColor(uicolor::kWhite);
        title->setScale(1.5f);
        title->setAnchorPoint(0.5f, 0.5f);
        title->setPosition(win.width / 2, win.height - 20 - title->contentSize().height * 1.5f / 2);
        auto* top = engine::Menu::create();
        top->setPosition(0, 0);
        top->addChild(title, 0, uitag::kTitle);
        screen->addChild(top);
    }
    if (fightend_.def.street() && !fightend_.assisted)
        ObjCalls::ReportScore(fightend_.tick * 25, kLeaderboardIds[kStreetLeaderboard]);
    addEndTexts(screen);
    addEndButtons(screen, uitag::kFailedScreen, "retryBtn", &UILayer::menuCallbackTryAgain);
    PlayMusic(uisound::kFailedMusic, true);
    ObjCalls::AdsBannerVisibled(true);
}

void UILayer::CloseFailedMenu() {
    engine::Node* screen = getChildByTag(uitag::kFailedScreen);
    if (!screen) return;
    ObjCalls::AdsBannerVisibled(false);
    if (gameuser3 && recordresult(*gameuser3, fightend_)) gameuser3->save();
    removeChild(screen);
}

// What the fight won is kept the moment its end screen opens, in one save:
// the bonus paid and the records written. Whatever ends the game next (the
// window closed, a signal, the process killed, a page reloaded) finds them
// in the file; the screen shows the bonus 2 s later and its buttons save
// again on the way out.
void UILayer::actionCallbackAddBouns(engine::Node*) {
    if (!gameuser3) return;
    paybonus(*gameuser3, fightend_);
    recordresult(*gameuser3, fightend_);
    gameuser3->save();
}

// ---- end-screen buttons ---------------------------------------------------------

void UILayer::menuCallbackNextLevel(engine::Ref*) {
    PlayMusic(uisound::kMenuMusic, true);
    CloseWinMenu();
    CloseGameMenu();
    if (gameplay3) gameplay3->finished = 1;
    // The pick moves on from the fight just won; after level 20 (number 19)
    // comes the street, which is never won.
    if (gamegl3d) gamegl3d->level = std::min(fightend_.def.level() + 1, kStreetLevel);
    LoadSelectChar();
    if (gamegl3d) gamegl3d->goPickCos();
    PlayEffect(uisound::kClick);
}

void UILayer::menuCallbackTryAgain(engine::Ref*) {
    PlayMusic(uisound::kMenuMusic, true);
    CloseFailedMenu();
    CloseGameMenu();
    LoadSelectChar();
    if (gamegl3d) gamegl3d->goPickCos();
    PlayEffect(uisound::kClick);
}
