/*
 * Branches on whether the director already has both a view and a running scene: if so, it rebuilds
 * GL objects and tells listeners; otherwise it sizes the view and launches a new shell.
 */
#include "framework/nativeinit.h"
#include "framework/appshell.h"
#include "platform/scene/director.h"
#include "platform/scene/draw_primitives.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/label_ttf.h"
#include "platform/base/notification_center.h"
#include "platform/gl/texture2d.h"

AppShell* nativeInit(int width, int height) {
    auto& d = engine::Director::instance();
    if (d.openGLView() && d.runningScene()) {
        // The state cache still describes the lost context, so it goes first; a later call could
        // otherwise be skipped as already in effect.
        engine::glstate::invalidate();
        engine::ShaderCache::instance().reloadDefaultShaders();
        engine::initPrimitives();
        engine::TextureCache::instance().reloadAllTextures();
        engine::LabelTTF::reloadAllTextures();
        engine::NotificationCenter::instance().postNotification(kNotifyComeToForeground);
        d.setGLDefaultValues();
        return nullptr;
    }
    if (d.openGLView()) d.openGLView()->setFrameSize(width, height);
    auto* app = new AppShell();
    app->applicationDidFinishLaunching();
    return app;
}
