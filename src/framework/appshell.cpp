/*
 * Sets the engine up at launch, opens the resource archive, and stops and restarts the director
 * and the sound as the app leaves and returns.
 */
#include "framework/appshell.h"
#include "framework/gamelayer.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_view.h"
#include "platform/base/notification_center.h"
#include "progress/gameoptions.h"

bool AppShell::openResources() {
    auto& fu = engine::FileUtils::instance();
    fu.addSearchPath("Data");
    fu.setPopupNotify(false);
    return fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword());
}

bool AppShell::applicationDidFinishLaunching() {
    auto& d = engine::Director::instance();
    d.setProjection3D();
    // A failed archive does not stop the launch: the scene is still set up, and the failure shows
    // in the return value.
    resourcesReady_ = openResources();
    engine::GLView* view = d.openGLView();
    float w = view ? float(view->frameWidth()) : 640, h = view ? float(view->frameHeight()) : 640;
    if (shapeW_ > 0 && shapeH_ > 0) {
        w = shapeW_;
        h = shapeH_;
    }
    // The height stays 640 units and the width follows the shape: 1280 by 720 gives about 1138
    // units.
    d.setDesignResolutionSize(640 * w / h, 640);
    // 0.025 seconds a step makes 40 game ticks a second.
    d.setAnimationInterval(0.025);
    d.setFixedStepUpdate(true);
    // The player's options, unless the program has read them for its run.
    auto& options = cGameOptions::instance();
    if (!options.loaded()) options.load(cGameOptions::eStore::kept);
    d.runWithScene(GameLayer::scene());
    return resourcesReady_;
}

void AppShell::applicationDidEnterBackground() {
    engine::Director::instance().pause();
    auto& a = engine::AudioEngine::instance();
    a.pauseAllEffects();
    a.pauseBackgroundMusic();
}

void AppShell::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    auto& a = engine::AudioEngine::instance();
    a.resumeBackgroundMusic();
    a.resumeAllEffects();
    // Posted last, so listeners run with the director and the sound already resumed.
    engine::NotificationCenter::instance().postNotification(kNotifyAppEnterForeground);
}
