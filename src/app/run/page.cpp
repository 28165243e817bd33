/*
 * Calls optional hooks on the page's Module object when the run starts and stops, and exports
 * C-named functions that read or set the full screen and read the language; builds without
 * Emscripten get empty bodies.
 */
#include "app/run/page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include "app/run/runview.h"
#include "framework/globals.h"
#include "l10n/languages.h"
#include "progress/userplay3.h"

void tellPageStarted() {
    EM_ASM({
        if (Module.kestuStarted) Module.kestuStarted();
    });
}

void tellPageStopped(int code, bool beforeStart) {
    EM_ASM(
        {
            if (Module.kestuStopped) Module.kestuStopped($0, !!$1);
        },
        code, beforeStart ? 1 : 0);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void kestu_page_fullscreen(int on) { FullscreenSync::set(on != 0); }

EMSCRIPTEN_KEEPALIVE int kestu_page_fullscreen_setting() { return FullscreenSync::saved(); }

EMSCRIPTEN_KEEPALIVE const char* kestu_page_language() {
    // With no gameuser3, or a language number outside the table, the first entry is returned.
    const int n = gameuser3 ? gameuser3->language : 0;
    return resourceLocalized[n >= 0 && n < kLanguageCount ? n : 0];
}

}  // extern "C"

#else

void tellPageStarted() {}
void tellPageStopped(int, bool) {}

#endif
