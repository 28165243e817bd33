#include "platform/files/browser.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// The page's script (app/web/pre.js) defines Module.kestuOpenUrl,
// Module.kestuPersist and Module.kestuRumble; a page without them opens,
// keeps and shakes nothing.
bool openInBrowser(const std::string& url) {
    return EM_ASM_INT({ return Module.kestuOpenUrl ? Module.kestuOpenUrl(UTF8ToString($0)) : 0; }, url.c_str()) != 0;
}

void persistSavedFiles() {
    EM_ASM({
        if (Module.kestuPersist) Module.kestuPersist();
    });
}

void rumbleInBrowser(float low, float high, int ms) {
    EM_ASM(
        {
            if (Module.kestuRumble) Module.kestuRumble($0, $1, $2);
        },
        low, high, ms);
}

#else

bool openInBrowser(const std::string&) { return false; }
void persistSavedFiles() {}
void rumbleInBrowser(float, float, int) {}

#endif

}  // namespace engine
