#pragma once
#include <functional>
#include <string>
#include "platform/text/text_layout.h"
#include "platform/scene/layer.h"
#include "platform/menus/menu.h"

class AlertLayer;

// Told which button of a dialog was pressed; both do nothing by default.
class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;
    virtual void onAlertOk(AlertLayer*) {}
    virtual void onAlertCancel(AlertLayer*) {}
};

// Which buttons a dialog has.
enum AlertType { ALERT_OK_CANCEL = 0, ALERT_OK = 1, ALERT_CANCEL = 2, ALERT_NONE = 3 };

// A modal dialog over the whole window: a dark backdrop and, on it, a card
// (UIPanel) holding a text and up to two buttons under it. While it is in the scene it claims every touch at the menus'
// priority, so only its own buttons react. It makes the banner ad visible
// while it is shown when the banner was hidden, and hides it again.
//
// Data contract: its number is the node tag it is created with and stays
// its user data (intptr_t) whatever tag a caller adds it under. The delegate
// is not owned and must outlive the dialog (the menu layer and the rate
// layer are its delegates and are its ancestors). Children: the backdrop
// (kBackdrop), the card (kPanel), the text (kText), the button menu (kMenu,
// OK tag 0, Cancel tag 1); a countdown holds its number label instead of
// text, card and buttons.
//
// Layout contract: the card holds every other child (the content, kept as
// the caller placed it relative to each other) with the button row under
// it, the whole centred on the window, so the buttons sit on the card and
// clear of the menu under the dialog. Dialog texts use the outlined bitmap
// font, the captions the plain one.
class AlertLayer : public engine::Layer {
public:
    static constexpr int kBackdrop = 1000;
    static constexpr int kText = 1001;
    static constexpr int kMenu = 1002;
    static constexpr int kPanel = 1003;
    // Room between the content and the button row, and round the card's edge.
    static constexpr float kRowGap = 34;
    static constexpr float kCardPad = 36;
    static constexpr int kOk = 0;
    static constexpr int kCancel = 1;
    static constexpr int kOptions = 2;

    // Null when the text's font cannot be loaded. `systemFont` marks a text
    // that may hold characters the bitmap fonts lack: it is drawn in the
    // outlined font like every dialog text when the font has them all, and
    // in the system font otherwise.
    static AlertLayer* create(const char* text, int number, AlertDelegate* delegate, AlertType type,
                              engine::TextAlignment alignment = engine::TextAlignment::Center, bool systemFont = false);
    // Counts down from `from` (3, 2, 1, then "Fight") and reports OK.
    static AlertLayer* CreateCountdown(int from, int number, AlertDelegate* delegate);
    // "Continue" (OK) and "Quit" (Cancel) under the pause title, and
    // between them, when `options` is given, "Options" (kOptions), which
    // calls it and leaves the dialog up.
    static AlertLayer* CreatePause(int number, AlertDelegate* delegate, std::function<void()> options = nullptr);

    engine::Menu* GetMenu() const;
    // Places the content, the button row and the card again after content
    // was added or moved (create and CreatePause do it themselves).
    void layoutCard();
    // The card goes in the middle of the band from `bottom` to `top` (design
    // units, y up) instead of the window's, or on the band's bottom edge
    // when taller than the band (in the window's middle when the window
    // cannot hold it so): a dialog over a fight keeps clear of its HUD.
    // Call layoutCard after.
    void setCardBand(float bottom, float top) {
        bandBottom_ = bottom;
        bandTop_ = top;
    }
    int number() const;
    AlertType type() const { return type_; }
    const std::string& text() const { return text_; }
    AlertDelegate* delegate() const { return delegate_; }
    // A button was pressed: reports it, clicks and closes the dialog.
    void alertFunc(engine::Ref* button);

    bool ccTouchBegan(engine::Touch*) override { return isVisible(); }
    void onEnter() override;
    void onExit() override;

protected:
    AlertLayer();
    bool init(int number, AlertDelegate* delegate, AlertType type, const char* text);
    void addButtons(const char* okKey, const char* cancelKey, bool cancelFirst, std::function<void()> middle = nullptr,
                    const char* middleKey = nullptr);
    void CallbackCountdown(engine::Node* label);
    static void runCountdownStep(engine::Node* label, float shrink, bool fadeOutAfter, AlertLayer* dialog);

    AlertDelegate* delegate_ = nullptr;
    AlertType type_ = ALERT_OK;
    std::string text_;
    bool showedBanner_ = false;
    float bandBottom_ = 0, bandTop_ = 0;  // 0, 0: the whole window
};
