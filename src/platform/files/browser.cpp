#include "platform/files/browser.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// The page's script (app/web/pre.js) defines Module.kestuOpenUrl and
// Module.kestuPersist; a page without them opens and keeps nothing.
bool openInBrowser(const std::string& url) {
    return EM_ASM_INT({ return Module.kestuOpenUrl ? Module.kestuOpenUrl(UTF8ToString($0)) : 0; }, url.c_str()) != 0;
}

void persistSavedFiles() {
    EM_ASM({
        if (Module.kestuPersist) Module.kestuPersist();
    });
}

#else

bool openInBrowser(const std::string&) { return false; }
void persistSavedFiles() {}

#endif

}  // namespace engine
