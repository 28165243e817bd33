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

void reportKeptAside(const std::string& kept) {
    EM_ASM(
        {
            if (Module.kestuKeptAside) Module.kestuKeptAside(UTF8ToString($0));
        },
        kept.c_str());
}

namespace {
bool g_pageAway = false;
}

bool pageAway() { return g_pageAway; }

float pagePixelsPerInch() {
    return float(
        EM_ASM_DOUBLE({ return Module.kestu && Module.kestu.pixelsPerInch ? Module.kestu.pixelsPerInch() : 0; }));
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
void reportKeptAside(const std::string&) {}
bool pageAway() { return false; }
float pagePixelsPerInch() { return 0; }
void rumbleInBrowser(float, float, int) {}

#endif

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's call (pre.js): 1 when the player is away, 0 when back.
extern "C" EMSCRIPTEN_KEEPALIVE void kestu_page_away(int away) { engine::g_pageAway = away != 0; }
#endif
