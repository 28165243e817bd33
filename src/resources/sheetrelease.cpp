// Sheets are freed beside the loader they give textures back to, so the
// object model stays free of graphics and resources.
#include "resources/sheetrelease.h"
#include "graphics/animation.h"
#include "resources/loader.h"

namespace {

template <class Sheet>
void freeSheet(Sheet** sheet, cLoader& loader) {
    if (!sheet || !*sheet) return;
    if ((*sheet)->texture) loader.unloadTexture((*sheet)->texture);
    delete *sheet;
    *sheet = nullptr;
}

}  // namespace

void freeaniwitht(cAnimation** sheet, cLoader& loader) { freeSheet(sheet, loader); }

void freeanicsswitht(cAnimationCss** sheet, cLoader& loader) { freeSheet(sheet, loader); }
