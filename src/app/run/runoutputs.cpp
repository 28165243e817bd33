/*
 * Reports how fights end and writes the files a run was asked for. EndScreenWatch looks for a win
 * or failure screen in the running scene and prints when one appears; finish() covers a fight with
 * no such screen at the last check. writeOutputs() tries report, log and screenshot in turn, and a
 * failure of one changes the exit code but does not stop the next.
 */
#include "app/run/runoutputs.h"
#include "app/player/fightstart.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "platform/scene/director.h"
#include "platform/base/log.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"

void EndScreenWatch::check() {
    UILayer* ui = UILayer::ofScene(engine::Director::instance().runningScene());
    const bool up = ui && (ui->getChildByTag(uitag::kWinScreen) || ui->getChildByTag(uitag::kFailedScreen));
    // shown_ still holds the previous check's result here, so a screen that stays up for 100
    // checks prints once; it turns false when the screen goes, ready for the next fight.
    if (up && !shown_ && gameplay3) printfightend(gameplay3->def.level());
    shown_ = up;
}

void EndScreenWatch::finish() {
    if (!shown_ && gameplay3 && gamegl3d && gamegl3d->state == gameplay3) printfightend(gameplay3->def.level());
}

int writeOutputs(const AppOptions& o, const InputLog& record, const cFightReport& report, const engine::Image& shot) {
    int rc = kExitDone;
    std::string err;
    if (!o.report.empty() && !report.write(o.report, err)) {
        engine::logError("%s", err.c_str());
        rc = kExitFailed;
    }
    if (!o.record.empty()) {
        if (record.save(o.record, err))
            engine::logInfo("recorded %zu frames and %zu events to %s", record.frames.size(), record.events.size(),
                            o.record.c_str());
        else {
            engine::logError("%s", err.c_str());
            rc = kExitFailed;
        }
    }
    if (!o.screenshot.empty()) {
        std::string why = "nothing was rendered";
        // An empty picture skips writePngFile, so the message keeps its first reason.
        if (shot.rgba.empty() || !engine::writePngFile(o.screenshot, shot, &why)) {
            engine::logError("cannot write the screenshot %s: %s", o.screenshot.c_str(), why.c_str());
            rc = kExitFailed;
        } else {
            engine::logInfo("wrote %s (%dx%d) after %lu frames", o.screenshot.c_str(), shot.width, shot.height,
                            engine::Director::instance().frames());
        }
    }
    return rc;
}
