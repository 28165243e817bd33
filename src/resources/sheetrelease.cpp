// cGameState's sheet helpers live with the loader they give textures back to,
// so the object model stays free of graphics and resources.
#include "core/gamestate.h"
#include "graphics/animation.h"
#include "resources/loader.h"

void cGameState::freeaniwitht(cAnimation** sheet, cLoader& loader) {
    if (!sheet || !*sheet) return;
    if ((*sheet)->texture) loader.unloadTexture((*sheet)->texture);
    delete *sheet;
    *sheet = nullptr;
}

void cGameState::freeanicsswitht(cAnimationCss** sheet, cLoader& loader) {
    if (!sheet || !*sheet) return;
    if ((*sheet)->texture) loader.unloadTexture((*sheet)->texture);
    delete *sheet;
    *sheet = nullptr;
}
