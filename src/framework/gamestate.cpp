/*
 * Frees states, and frees sprite sheets together with the texture reference they hold, clearing
 * the caller's pointer.
 */
#include "framework/gamestate.h"
#include "graphics/animation.h"
#include "resources/loader.h"

void cGameState::virtualdelete() {
    // Called here because a virtual call from the base destructor would no longer reach the
    // derived unload.
    unload();
    delete this;
}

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
