#pragma once
#include "platform/scene/layer.h"
#include "ui/parts/alertlayer.h"

// Asks the player, at spaced intervals, to rate the app. The earliest time
// of the next prompt (seconds since the epoch) is kept in the stored setting
// kSetting: the first check stores half an hour ahead and asks nothing; a
// refused prompt moves it a day on, a rating 30 days.
//
// The layer checks once, 0.3 s after it is created; it removes itself when
// there is nothing to ask and after the prompt is answered.
class RateAppLayer : public engine::Layer, public AlertDelegate {
public:
    static constexpr const char* kSetting = "rate_time";
    static constexpr long kFirstDelay = 1800;
    static constexpr long kRefusedDelay = 86400;
    static constexpr long kRatedDelay = 2592000;
    static constexpr int kRateDialog = 0;
    static constexpr int kThanksDialog = 1;
    // The prompt's three lines of text: title, and the lines above and
    // below the stars.
    static constexpr int kFirstLine = 1010;

    static RateAppLayer* create();

    // Whether the prompt is due; the first call only stores when it will be.
    bool isRateTime();
    void CheckRateApp(float);
    // Stores `when` (when above 0) and fades this layer out.
    void ExitRate(long when);
    void menuCallbackStar(engine::Ref* item);
    void onAlertOk(AlertLayer* dialog) override;
    void onAlertCancel(AlertLayer* dialog) override;

    // Seconds since the epoch; tests install their own, null restores the
    // system clock. The rate time is the stored setting.
    using Clock = long (*)();
    static void setClock(Clock now);
    // For runs that must repeat exactly (headless, recorded, replayed), whose
    // clock counts game time: they keep the rate time for the run alone,
    // unset at first, and never read or write the stored setting, which an
    // ordinary run compares with the wall clock.
    static void setRunClock(Clock now);
    static long now();

protected:
    RateAppLayer();
    void showPrompt();
};
