// The string files of the menu languages and the two game fonts that draw
// them: every character of every string file, and all of printable ASCII
// for the numbers and symbols the menus format in, is on the fonts' pages.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "assetsink.h"
#include "bmfont_builder.h"
#include "l10n/languages.h"
#include "l10n_texts.h"

namespace {

// One face for every language keeps Latin and CJK text the same weight.
const char* const kFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace

KESTU_ASSET_GENERATOR(strings) {
    std::set<std::string> done;
    for (int l = 0; l < kLanguageCount; ++l) {
        std::string name = stringFileName(l);
        if (done.insert(name).second) sink.addText(name, assetgen::stringFileText(l));
    }
}

KESTU_ASSET_GENERATOR(gamefonts) {
    using namespace assetgen;
    const std::string chars = gameTextChars();
    const Rgba white{255, 255, 255, 255}, ring{30, 18, 6, 255};
    std::set<std::string> done;
    for (int i = 0; i < kLanguageCount * 2; ++i) {
        const std::string fnt = fontsName[i];
        if (!done.insert(fnt).second) continue;
        const bool plain = i % 2 == 0;  // even entries plain, odd ones outlined
        const std::string png = fnt.substr(0, fnt.rfind('.')) + ".png";
        if (!buildBitmapFont(sink, fnt, png, kFace, plain ? 32 : 36, chars, plain ? 0 : 3, white, ring, 2048)) {
            std::fprintf(stderr, "kestu_assetgen: the game font %s could not be built\n", fnt.c_str());
            std::exit(1);
        }
    }
}
