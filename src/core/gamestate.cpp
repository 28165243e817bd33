/*
 * Ends a game object's life: unload runs first, while the object is still whole, and the memory
 * goes last.
 */
#include "core/gamestate.h"

void cGameState::virtualdelete() {
    unload();
    delete this;
}
