#pragma once
#include <string>
#include "platform/layer.h"
#include "platform/menu.h"
#include "ui/alertlayer.h"

class RewardVideoNode;

// The menu layer over the 3D view: every menu, overlay and dialog is one of
// its children, found again by tag (ui/uitags.h). Each menu change is paired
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
// offer a continue after a defeat. Menu callbacks that look for a child and
// do not find it do nothing.
class UILayer : public engine::Layer, public AlertDelegate {
public:
    static UILayer* create();
    // The menu layer of a running scene (the assembled game always makes a
    // UILayer under the game layer's menu tag), or null.
    static UILayer* ofScene(engine::Scene* scene);

    bool rebornoffer = false;

    // Straight into the fight of `level`, as a command line asks: the launch
    // sequence ends now, no main menu comes, and the fight starts as the
    // play button starts it.
    void StartFightDirect(int level);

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

    // Seams for the level and costume menus, which are not built yet and
    // so do nothing today: the level menu (tag 1) that start leads to,
    // sliding in from the left or the right, and the refresh of the costume
    // menu's (tag 2) coin counter and prices after the coins changed.
    void LoadPickLevel(bool fromLeft);
    void UpdateCoins();

    // The fight. InGameUpdate (every frame) and onContinueVideo (a continue
    // video ended, watched or not) are seams for the fight menus and do
    // nothing yet. The pause dialog names the level; the fight's time and
    // knock-outs join it with the fight menus.
    void InGameUpdate(float dt);
    void menuCallbackPause(engine::Ref* item);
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
    bool launchmenuskipped_ = false;
    void addTitleAndStart(engine::Menu* menu, int language);
    void addIconButtons(engine::Menu* menu);
    void addLanguageButtons(engine::Menu* menu, int language);
    engine::MenuItem* languageToggle(int language);
    void addSoundButton(engine::Menu* menu);
    void addCreditsLine(engine::Menu* menu);
    void chooseLanguage(int language);
    void RaiseCountdown();
    void pauseIfFightRunning();
    bool fightDialogShown() const;
};
