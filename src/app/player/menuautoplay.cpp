#include "app/player/menuautoplay.h"
#include <algorithm>
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "platform/scene/director.h"
#include "platform/menus/menu.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"
#include "ui/parts/alertlayer.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/unlockrules.h"

namespace {
constexpr long kTapPause = 20;           // frames between two taps (half a second)
constexpr int kVideoPatience = 40 * 30;  // frames to wait for a video before giving up on it

// The layer's children that are dialogs (AlertLayer).
constexpr int kDialogTags[] = {uitag::kPauseDialog,   uitag::kCountdown,           uitag::kExitDialog,
                               uitag::kNoCoinsDialog, uitag::kCoinsForVideoDialog, uitag::kMoreGamesDialog,
                               uitag::kContinueOffer, uitag::kWaitDialog};

// Visible all the way up, and for a menu item enabled.
bool tappable(const engine::Node* n, bool item) {
    if (!n) return false;
    if (item && !static_cast<const engine::MenuItem*>(n)->isEnabled()) return false;
    for (const engine::Node* p = n; p; p = p->parent())
        if (!p->isVisible()) return false;
    return true;
}

// Still moving: an action on the node or on any parent (a sliding menu).
bool moving(const engine::Node* n) {
    for (const engine::Node* p = n; p; p = p->parent())
        if (p->runningActions() > 0) return true;
    return false;
}

engine::Node* dialogbutton(const engine::Node* dialog, int which) {
    const engine::Node* menu = dialog ? dialog->getChildByTag(AlertLayer::kMenu) : nullptr;
    return menu ? menu->getChildByTag(which) : nullptr;
}

// A dialog's first sensible answer for the player: take the continue and the
// coins a video brings (unless the player has no videos), confirm notices,
// keep playing rather than quit.
int answer(int number, bool videos, bool& wait) {
    wait = false;
    switch (number) {
        case uitag::kCountdown: wait = true; return -1;
        case uitag::kContinueOffer:
        case uitag::kCoinsForVideoDialog: return videos ? AlertLayer::kOk : AlertLayer::kCancel;
        case uitag::kPauseDialog:
        case uitag::kNoCoinsDialog:
        case uitag::kMoreGamesDialog:
        case uitag::kCoinRewardDialog: return AlertLayer::kOk;
        case uitag::kExitDialog: return AlertLayer::kCancel;
        default: return AlertLayer::kOk;
    }
}
}  // namespace

cMenuAutoplay::cMenuAutoplay(uint32_t seed, int campaign) : fight_(seed), campaign_(campaign) {}

bool cMenuAutoplay::campaigndone(int ended) const {
    if (campaign_ <= 0) return false;
    return ended >= campaign_ || (gameuser3 && unlock::lastlevel(*gameuser3) >= kDojoLevels);
}

int cMenuAutoplay::costumetowear() const {
    const int coins = gameuser3->money.Value();
    if (campaign_ > 0) {
        int best = 0;
        for (int c = 0; c < kCostumeCount; ++c)
            if (!unlock::costumelocked(*gameuser3, c) && costumeinfos[c].price <= coins &&
                costumestrength(costumeinfos[c]) > costumestrength(costumeinfos[best]))
                best = c;
        return best;
    }
    const int saved = gameuser3->costume;
    return saved < 0 || saved >= kCostumeCount || costumeinfos[saved].price > coins ? 0 : saved;
}

bool cMenuAutoplay::tapnode(const engine::Node* n, std::vector<sMenuTap>& taps) {
    if (!tappable(n, true) || moving(n) || frame_ - lasttap_ < kTapPause) return false;
    const engine::Size s = n->contentSize();
    const engine::Vec2 c = n->nodeToWorld().apply({s.width / 2, s.height / 2});
    taps.push_back({c.x, c.y});
    lasttap_ = frame_;
    return true;
}

void cMenuAutoplay::step(std::vector<sMenuTap>& taps, std::vector<sAutoTouch>& fingers) {
    ++frame_;
    UILayer* ui = UILayer::ofScene(engine::Director::instance().runningScene());
    if (!ui) return;
    // The fight player's fingers only while the fight runs under its overlay.
    auto* overlay = static_cast<engine::Menu*>(ui->getChildByTag(uitag::kGameMenu));
    const bool fighting =
        overlay && overlay->isEnabled() && gamegl3d && !gamegl3d->paused && gameplay3 && gamegl3d->state == gameplay3;
    if (fighting) {
        fight_.step(fingers);
        fingersdown_ = true;
        return;
    }
    if (fingersdown_) {
        fight_.release(fingers);
        fingersdown_ = false;
    }
    if (dialog(*ui, taps) || endscreen(*ui, taps) || costumemenu(*ui, taps) || levelmenu(*ui, taps)) return;
    mainmenu(*ui, taps);
}

bool cMenuAutoplay::dialog(UILayer& ui, std::vector<sMenuTap>& taps) {
    // The topmost dialog of the layer's own, else a rate prompt inside its layer.
    const engine::Node* shown = nullptr;
    int number = -1;
    for (const engine::Node* c : ui.children()) {
        bool own = false;
        for (int tag : kDialogTags) own = own || c->tag() == tag;
        if (own) {
            shown = c;
            number = static_cast<const AlertLayer*>(c)->number();
            continue;
        }
        for (int rate : {0, 1})
            if (const engine::Node* d = c->getChildByTag(rate); d && d->getChildByTag(AlertLayer::kMenu)) {
                shown = d;
                number = -2 - rate;  // the rate prompt, then its thanks
            }
    }
    if (!shown) {
        waitframes_ = 0;
        return false;
    }
    if (number == -2) return tapnode(dialogbutton(shown, AlertLayer::kCancel), taps), true;  // not now
    bool wait = false;
    const int which = answer(number, campaign_ <= 0, wait);
    if (wait) return true;
    engine::Node* button = dialogbutton(shown, which);
    if (!button && number == uitag::kWaitDialog) {
        // Waiting for a video: give up on it after a while.
        if (++waitframes_ > kVideoPatience) tapnode(dialogbutton(shown, AlertLayer::kCancel), taps);
        return true;
    }
    if (!button) button = dialogbutton(shown, AlertLayer::kCancel);
    tapnode(button, taps);
    return true;
}

// Next after a win, retry after a defeat: the screen's second button.
bool cMenuAutoplay::endscreen(UILayer& ui, std::vector<sMenuTap>& taps) {
    for (int tag : {uitag::kWinScreen, uitag::kFailedScreen}) {
        const engine::Node* screen = ui.getChildByTag(tag);
        const engine::Node* menu = screen ? screen->getChildByTag(tag) : nullptr;
        if (!menu) continue;
        if (menu->children().size() >= 2) tapnode(menu->children()[1], taps);
        return true;
    }
    return false;
}

bool cMenuAutoplay::costumemenu(UILayer& ui, std::vector<sMenuTap>& taps) {
    const engine::Node* menu = ui.getChildByTag(uitag::kPickChar);
    if (!menu || !gameuser3) return false;
    int want = costumetowear();
    const auto* play = static_cast<const engine::MenuItem*>(menu->getChildByTag(uitag::kStartButton));
    // The costume first; play once it is selected and open (else the free one).
    if (gameuser3->costume != want || (play && !play->isEnabled() && want != 0)) {
        if (gameuser3->costume == want) want = 0;
        tapnode(menu->getChildByTag(uitag::kFirstCostume + want), taps);
        return true;
    }
    tapnode(play, taps);
    return true;
}

// The first level not cleared yet (the street once all are), else level 1.
bool cMenuAutoplay::levelmenu(UILayer& ui, std::vector<sMenuTap>& taps) {
    const engine::Node* menu = ui.getChildByTag(uitag::kPickLevel);
    if (!menu) return false;
    const int next = ui.getLastLevel();
    const engine::Node* button = menu->getChildByTag(uitag::kFirstLevel + std::min(next, kStreetLevel));
    if (!tappable(button, true)) button = menu->getChildByTag(uitag::kFirstLevel);
    tapnode(button, taps);
    return true;
}

bool cMenuAutoplay::mainmenu(UILayer& ui, std::vector<sMenuTap>& taps) {
    const engine::Node* menu = ui.getChildByTag(uitag::kMainMenu);
    if (!menu) return false;
    const engine::Node* start = menu->getChildByTag(uitag::kStartButton);
    if (start && start->opacity() == 255) tapnode(start, taps);
    return true;
}
