#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <exception>
#include "app/run/page.h"
#include "app/run/run.h"
#include "platform/base/log.h"

void runInBrowser(std::unique_ptr<Run> run) {
    static Run* current = nullptr;
    current = run.release();
    emscripten_set_main_loop(
        [] {
            bool more = false;
            try {
                more = current->loop->step();
            } catch (const std::exception& e) {
                engine::logError("stopped by an internal error: %s", e.what());
            }
            if (more) return;
            emscripten_cancel_main_loop();
            tellPageStopped(finishRun(*current), false);
            // The view stays for the page's life: closing it would shrink the
            // canvas away, and the page keeps showing the run's last frame.
            static std::unique_ptr<engine::GLView> lastView;
            lastView = std::move(current->view);
            delete current;
            current = nullptr;
        },
        0, false);
    tellPageStarted();
    emscripten_exit_with_live_runtime();
}
#endif
