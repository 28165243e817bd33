// The level menu of the menu layer: twenty numbered levels four to a row and
// the street under them, each open or locked by the player's records, the
// best result on every cleared level, and the coin counter.
#include <algorithm>
#include <cmath>
#include <string>
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "platform/scene/action.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uitools.h"
#include "ui/parts/unlockrules.h"

namespace {

engine::Size winsize() { return engine::Director::instance().winSize(); }

// The shake of a locked level's button when tapped.
constexpr float kLockedShakeTime = 0.4f;
constexpr float kLockedShakeAmplitude = 8;
constexpr int kLockedShakes = 3;

int record(int level) { return gameuser3 ? gameuser3->levels[level].Value() : 0; }

// A caption and, under it, the level's best result; or the bare caption at
// `bareScale`. Locked buttons carry the lock, which the centred caption
// keeps clear of.
void decorate(engine::MenuItem* button, const std::string& caption, float recordScale, float bareScale,
              const std::string& best, bool open) {
    const engine::Size size = button->contentSize();
    const float cx = size.width / 2, cy = size.height / 2;
    float room = size.width - 40;
    if (!open) {
        engine::Node* lock = CreateImage("ico_lock1.png");
        lock->setOpacity(128);
        lock->setAnchorPoint(1, 0.5f);
        lock->setPosition(size.width - 10, cy);
        button->addChild(lock, 2);
        room = std::min(room, size.width - 2 * (10 + lock->contentSize().width + 6));
    }
    if (auto* cap = MakeLabel(caption, true, uicolor::kCaption, best.empty() ? bareScale : recordScale, {0.5f, 0.5f})) {
        // Full strength when open, faint under the lock, so an open level
        // never reads as disabled.
        cap->setOpacity(open ? 255 : 128);
        cap->setPosition(cx, best.empty() ? cy - 4 : cy + 10);
        FitWidth(cap, room);
        button->addChild(cap, 1, uitag::kCaption);
    }
    if (!best.empty()) {
        if (auto* line = MakeLabel(best, true, uicolor::kCaption, 0.6f, {0.5f, 0.5f})) {
            line->setPosition(cx, cy - 18);
            FitWidth(line, room);
            button->addChild(line, 1);
        }
    }
}

}  // namespace

void UILayer::addMenuHeader(engine::Menu* menu, const char* titleKey, engine::MenuItem::Callback back) {
    const engine::Size win = winsize();
    if (auto* title = static_cast<engine::MenuItemLabel*>(
            CreateButton("", UIString(titleKey), UIFont(false), uicolor::kWhite, nullptr))) {
        title->setDisabledColor(uicolor::kWhite);
        title->setEnabled(false);
        title->setScale(1.2f);
        const float h = title->contentSize().height * 1.2f;
        title->setPosition(win.width / 2, win.height - 20 - h / 2);
        FitWidth(title, win.width - 2 * 220);  // clear of the back button and the coin counter
        menu->addChild(title, 0, uitag::kTitle);
    }
    if (engine::MenuItem* b =
            CreateButton("Button_04.png", UIString("BackBtn"), UIFont(true), uicolor::kCaption, std::move(back))) {
        const engine::Size s = b->contentSize();
        b->setPosition(s.width / 2 + 10, win.height - 10 - s.height / 2);
        menu->addChild(b, 0, uitag::kBackButton);
        menu->setBackItem(b);
    }
}

void UILayer::addCoinCounter(engine::Menu* menu, bool rightAnchored) {
    const engine::Size win = winsize();
    const int coins = gameuser3 ? gameuser3->money.Value() : 0;
    auto* text = static_cast<engine::MenuItemLabel*>(
        CreateButton("", int2str(coins, "$:%dk").c_str(), UIFont(false), uicolor::kYellow, nullptr));
    if (!text) return;
    text->setDisabledColor(uicolor::kYellow);
    text->setEnabled(false);
    text->setScale(0.8f);
    if (rightAnchored) {
        text->setAnchorPoint(1, 0.5f);
        text->setPosition(win.width - 10, win.height - 30);
    } else {
        text->setPosition(win.width - text->contentSize().width * 0.8f / 2 - 10, win.height - 30);
    }
    menu->addChild(text, 0, uitag::kCoinCounter);
}

engine::MenuItem::Callback UILayer::levelCallback(bool open) {
    // A locked level still takes its tap, to answer it.
    if (!open) return [this](engine::Ref* r) { menuCallbackLockedLevel(r); };
    return [this](engine::Ref* r) { menuCallbackPickLvl(r); };
}

void UILayer::addLevelButton(engine::Menu* menu, int level, bool open) {
    const engine::Size win = winsize();
    engine::MenuItem* b = CreateButton("Button_04.png", "", nullptr, uicolor::kCaption, levelCallback(open));
    if (!b) return;
    const float u = std::trunc((win.width - 100) / 4);
    b->setPosition(50 + u / 2 + float(level % 4) * u, win.height - 140 - 90 * float(level / 4));
    SetNodeNumber(b, level);
    const int best = record(level);
    decorate(b, int2str(level + 1), 0.9f, 1.3f, best ? BestTime(best) : std::string(), open);
    menu->addChild(b, 0, uitag::kFirstLevel + level);
}

void UILayer::addStreetButton(engine::Menu* menu, bool open) {
    const engine::Size win = winsize();
    engine::MenuItem* b = CreateButton("Button_02.png", "", nullptr, uicolor::kCaption, levelCallback(open));
    if (!b) return;
    b->setPosition(win.width / 2, win.height - 590);
    SetNodeNumber(b, kStreetLevel);
    std::string best;
    if (const int t = record(kStreetLevel)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s - KO:%d", BestTime(t).c_str(), gameuser3 ? gameuser3->bestko.Value() : 0);
        best = buf;
    }
    // The street's caption is a word, not a number: bare, it keeps its plain size.
    decorate(b, UIString("levelHk"), 0.8f, 1.0f, best, open);
    menu->addChild(b, 0, uitag::kFirstLevel + kStreetLevel);
}

void UILayer::LoadPickLevel(bool fromLeft) {
    SetMenuOut(uitag::kPickLevel, false);
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 0, uitag::kPickLevel);
    addMenuHeader(menu, "PickLevelTitle", [this](engine::Ref* r) { menuCallbackBackToMainMenu(r); });
    for (int i = 0; i < kDojoLevels; ++i) addLevelButton(menu, i, gameuser3 && unlock::levelopen(*gameuser3, i));
    addStreetButton(menu, gameuser3 && unlock::levelopen(*gameuser3, kStreetLevel));
    addCoinCounter(menu, false);
    // Keys start on the first level not cleared yet (the street after them all).
    menu->setDefaultItem(static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kFirstLevel + getLastLevel())));
    SetMenuIn(uitag::kPickLevel, fromLeft);
}

void UILayer::ClosePickLevel(bool toLeft) { SetMenuOut(uitag::kPickLevel, toLeft); }

void UILayer::menuCallbackPickLvl(engine::Ref* item) {
    const int level = NodeNumber(static_cast<engine::Node*>(item));
    if (gamegl3d) gamegl3d->level = level;
    ClosePickLevel(true);
    LoadSelectChar();
    if (gamegl3d) gamegl3d->goPickCos();
}

void UILayer::menuCallbackLockedLevel(engine::Ref* item) {
    auto* button = static_cast<engine::Node*>(item);
    button->stopAllActions();  // a shake still running puts the button back first
    button->runAction(engine::Shake::create(kLockedShakeTime, kLockedShakeAmplitude, kLockedShakes));
    PlayEffect(uisound::kLocked);
}

void UILayer::menuCallbackBackToMainMenu(engine::Ref*) {
    LoadMainMenu();
    ClosePickLevel(false);
    // Closing the end screens writes their records (nothing when absent).
    CloseWinMenu();
    CloseFailedMenu();
    CloseGameMenu();
    if (gamegl3d) gamegl3d->goTitle();
    PlayEffect(uisound::kClick);
}

void UILayer::menuCallbackBackToPickLvl(engine::Ref*) {
    CloseSelectChar(false);
    LoadPickLevel(true);
    if (gamegl3d) gamegl3d->goPickLevel();
    PlayEffect(uisound::kClick);
}
