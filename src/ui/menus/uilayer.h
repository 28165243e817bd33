#pragma once
#include <string>
#include "fight/play/fightresult3.h"
#include "platform/scene/layer.h"
#include "platform/menus/menu.h"
#include "ui/parts/alertlayer.h"

class RewardVideoNode;

// The menu layer over the 3D view: every menu, overlay and dialog is one of
// its children, found again by tag (ui/parts/uitags.h). Each menu change is paired
// with the container's matching screen switch (goTitle, goPickLevel, ...),
// and the layer is the delegate of the dialogs it raises, telling them apart
// by their number.
//
// Launch: the maker logo, the loading picture, then the main menu. The
// layer runs InGameUpdate every frame for the fight menus, and pauses a
// running fight (its overlay up and enabled) when the app returns to the
// foreground.
//
// Data contract: `rebornoffer` says whether the running fight may still
// offer a continue after a defeat; `fightend_` is the result of the fight
// whose end screen is (or was last) up, taken when it opened. Menu callbacks
// that look for a child and do not find it do nothing.
class UILayer : public engine::Layer, public AlertDelegate {
public:
    static UILayer* create();
    // The menu layer of a running scene (the assembled game always makes a
    // UILayer under the game layer's menu tag), or null.
    static UILayer* ofScene(engine::Scene* scene);

    bool rebornoffer = false;

    // Straight into the fight of `level`, as a command line asks: the launch
    // sequence ends now, no main menu comes, and the fight starts as the
    // play button starts it, with its overlay, but without the countdown.
    void StartFightDirect(int level);
    // Sets the volumes by the player's saved sound switch, as the main menu
    // does when it is built.
    void ApplySoundSwitch();
    // The desktop's attract demo: a fight that nobody plays (started with
    // StartFightDirect). While it is on, a label over the fight says so,
    // and the fight's end raises nothing (no continue offer, no end screen)
    // and so reports no score, pays no bonus and writes no record: whoever
    // runs the demo takes the game back to the main menu. The progress the
    // demo plays on (the costume's price, coins picked up) is the caller's
    // to put back.
    void SetDemo(bool on);
    bool isDemo() const { return demo_; }

    void onEnter() override;
    void onExit() override;

    // Main menu.
    void LoadMainMenu();
    void CloseMainMenu();
    void menuCallbackStartGame(engine::Ref* item);
    void menuCallbackSelectLang(engine::Ref* item);
    void menuCallbackSetSound(engine::Ref* item);
    void menuCallbackQuitGame(engine::Ref* item);
    void menuCallbackMoreGames(engine::Ref* item);
    void menuCallbackRank(engine::Ref* item);
    void actionCallbackDrawMsg(engine::Node* label);

    // Records menu (ui/menus/recordsmenu.cpp): where the ranking button leads on
    // the desktop, whose stand-in leaderboards show through it. It slides in
    // from the right over the title screen with the player's saved records;
    // its back button brings the main menu back.
    void LoadRecordsMenu();
    void CloseRecordsMenu();
    void menuCallbackBackFromRecords(engine::Ref* item);

    // The options screen (ui/menus/optionsmenu.cpp, the screen: ui/options/optionslayer.h),
    // tag uitag::kOptionsScreen, over the main menu (its options button) or
    // over a fight's pause dialog (its "Options"), which stay under it. When
    // it closes, the menu under it is built again where the text size changed,
    // with the focus on the button that opened the screen.
    void menuCallbackOptions(engine::Ref* item);
    void OpenOptions(bool fromPause);

    // Level and costume menus (ui/menus/picklevelmenu.cpp, ui/menus/selectcharmenu.cpp).
    // The level menu (tag 1) slides in from the left or the right; picking
    // a level stores it as the game's `level` and brings the costume menu
    // (tag 2) in from the right. UpdateCoins refreshes the costume menu's
    // coin counter and price colours after the coins changed.
    void LoadPickLevel(bool fromLeft);
    void ClosePickLevel(bool toLeft);
    void LoadSelectChar();
    void CloseSelectChar(bool toLeft);
    void menuCallbackPickLvl(engine::Ref* item);
    // A locked level tapped: the "locked" sound and a short shake of its button.
    void menuCallbackLockedLevel(engine::Ref* item);
    void menuCallbackBackToMainMenu(engine::Ref* item);
    void menuCallbackBackToPickLvl(engine::Ref* item);
    void menucallbackSelectChar(engine::Ref* item);
    // Starts the fight of the picked level in the selected costume, or, with
    // fewer coins than its price, offers coins instead (onNoMoreCoins).
    void menuCallbackPlayGame(engine::Ref* item);
    void UpdateCoins();
    void onNoMoreCoins();

    // Fight menus (ui/menus/gamemenus.cpp). The overlay (tag 3: coins, time and
    // best, KO, pause button, the music) of a fight just started / its removal.
    // InGameUpdate (every frame) refreshes it and watches the running fight:
    // a win (wave list exhausted, hero alone) raises the win screen (tag 6),
    // a defeat the continue offer once per fight when a video is ready,
    // else the failure screen (tag 5); either disables the overlay. An end
    // screen pays the coin bonus and writes the records the moment it opens
    // and saves them at once (actionCallbackAddBouns), so the win is kept
    // whatever ends the game next; the bonus is shown 2 s later. Closing
    // the screen writes the records again and saves when they changed (the
    // rules of both: fight/play/fightresult3.h).
    void LoadGameMenu(const sFightDef& def);
    void CloseGameMenu();
    void InGameUpdate(float dt);
    void menuCallbackPause(engine::Ref* item);
    // The pause dialog alone (tag uitag::kPauseDialog), with the running
    // fight's summary: what the pause button raises, and again after the
    // options screen over it changed the text size.
    AlertLayer* RaisePauseDialog();
    void LoadWinMenu();
    void CloseWinMenu();
    void LoadFailedMenu();
    void CloseFailedMenu();
    void menuCallbackNextLevel(engine::Ref* item);
    void menuCallbackTryAgain(engine::Ref* item);
    void actionCallbackAddBouns(engine::Node* label);
    void actionCallbackSetVisible(engine::Node* node);
    void actionCallbackShowAds();
    // A rewarded video ended: coins (the reward dialog) or, for a continue
    // watched to the end, the hero back on his feet.
    void onVideoReward(RewardVideoNode* node);
    void onContinueVideo(RewardVideoNode* node);
    void onAppEnterForeground(engine::Ref* object);

    // Slides child `tag` in from one window width left or right / out.
    void SetMenuIn(int tag, bool fromLeft);
    void SetMenuOut(int tag, bool toLeft);
    void PauseGame();
    void ResumeGame();
    // The first level not cleared yet: leading non-zero records, at most 20.
    int getLastLevel() const;

    // Raises a dialog of this layer's: added under `tag` at z-order `z`.
    AlertLayer* RaiseDialog(const char* text, int tag, AlertType type, bool systemFont, int z = 0);
    void onAlertOk(AlertLayer* dialog) override;
    void onAlertCancel(AlertLayer* dialog) override;

protected:
    UILayer();
    ~UILayer() override;
    void launch();
    static constexpr int kHintsZ = 50;           // over every menu and dialog
    static constexpr float kDemoLabelTop = 170;  // the demo's label, down from the top: under the KO faces
    bool launchmenuskipped_ = false;
    bool demo_ = false;
    void addTitleAndStart(engine::Menu* menu, int language);
    void addIconButtons(engine::Menu* menu);
    void addLanguageButtons(engine::Menu* menu, int language);
    engine::MenuItem* languageToggle(int language);
    void addSoundButton(engine::Menu* menu);
    void addOptionsButton(engine::Menu* menu);
    void addCreditsLine(engine::Menu* menu);
    void chooseLanguage(int language);
    void RaiseCountdown();
    // Level and costume menu steps.
    void addLevelButton(engine::Menu* menu, int level, bool open);
    void addStreetButton(engine::Menu* menu, bool open);
    // What a level button does when tapped: pick the level, or answer that it is locked.
    engine::MenuItem::Callback levelCallback(bool open);
    void addCoinCounter(engine::Menu* menu, bool rightAnchored);
    void addMenuHeader(engine::Menu* menu, const char* titleKey, engine::MenuItem::Callback back);
    void addCostumeButton(engine::Menu* menu, int costume);
    void addPlayButton(engine::Menu* menu);
    void showCostumeDetails(engine::Menu* menu, int costume);
    void startFight(int level);
    void pauseIfFightRunning();
    bool fightDialogShown() const;
    // What the end screen up (or last up) reports and what closing it
    // records, taken when it opens: the fight state may be gone by the time
    // it closes.
    sFightResult fightend_;
    engine::Layer* endScreen(int tag);
    void addEndTexts(engine::Node* screen);
    void addEndButtons(engine::Node* screen, int tag, const char* key, void (UILayer::*callback)(engine::Ref*));
};
