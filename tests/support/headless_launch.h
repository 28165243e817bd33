#pragma once
// The real start-up of the program on an offscreen view, for tests of the
// layers from the framework up: one home for the engine resets that every
// such test needs before it launches and after it is done.
//
// start() resets the files (data root: the build tree, writable folder: the
// given one) and the director (virtual clock), gives the engine the audio
// backend (silent unless one is handed in), installs the makers and launches
// the application; the game then appears after one second of frames, as in
// the program. stop() resets the director (the game layer goes, and the game,
// its loader and its device with it), uninstalls the makers and drops the
// view. Header-only: the support library sits below the framework.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "framework/appshell.h"
#include "framework/gamemakers.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_view.h"
#include "platform/gl/texture2d.h"
#include "progress/gameoptions.h"

struct HeadlessLaunch {
    std::unique_ptr<engine::GLView> view;
    AppShell app;
    // Makes the view in place of the offscreen one (a desktop window on
    // SDL's offscreen driver, for tests of the window's own events).
    std::function<engine::GLView*(int w, int h, std::string* error)> makeview;

    // beforeLaunch runs once the engine is reset and has its audio backend,
    // just before the application launches.
    ::testing::AssertionResult start(int w, int h, const std::string& savedir, iGameMakers* makers,
                                     std::unique_ptr<engine::AudioBackend> audio = nullptr,
                                     const std::function<void()>& beforeLaunch = {}) {
        std::string err;
        view.reset(makeview ? makeview(w, h, &err) : engine::HeadlessGLView::create(w, h, &err));
        if (!view) return ::testing::AssertionFailure() << "no view: " << err;
        // A new context: GL objects cached from an earlier one are gone.
        engine::ShaderCache::instance().reloadDefaultShaders();
        engine::AudioEngine::setBackend(audio ? std::move(audio) : std::make_unique<engine::SilentAudio>());
        auto& fu = engine::FileUtils::instance();
        fu.reset();
        fu.setDataRoot(KESTU_BINARY_DIR);
        fu.setWritablePath(savedir);
        // Each launch on the options its save folder holds (the defaults in a new one).
        cGameOptions::instance().load(cGameOptions::eStore::kept);
        auto& d = engine::Director::instance();
        d.reset();
        d.setVirtualClock(true);
        d.setOpenGLView(view.get());
        gamemakers = makers;
        if (beforeLaunch) beforeLaunch();
        if (!app.applicationDidFinishLaunching()) return ::testing::AssertionFailure() << "the launch failed";
        return ::testing::AssertionSuccess();
    }

    // The director's reset alone; the caller may check what it freed before stop().
    static void resetDirector() { engine::Director::instance().reset(); }

    void stop() {
        resetDirector();
        gamemakers = nullptr;
        engine::TextureCache::instance().removeAllTextures();
        engine::Director::instance().setOpenGLView(nullptr);
        view.reset();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop();
    }
};
