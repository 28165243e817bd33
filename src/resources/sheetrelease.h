#pragma once

class cAnimation;
class cAnimationCss;
class cLoader;

// Freeing a sprite sheet that its owner built over a texture from the loader.
// The sheet is deleted, *sheet is set to null and the sheet's texture
// reference goes back through loader.unloadTexture (a sheet without a texture
// gives nothing back). A null sheet or *sheet is left as it is.
void freeaniwitht(cAnimation** sheet, cLoader& loader);
// The same for a trimmed sheet.
void freeanicsswitht(cAnimationCss** sheet, cLoader& loader);
