#pragma once
#include <string>

#include "canvas.h"

namespace assetgen {

class AssetSink;

// Rasterises every character of `charset` (UTF-8; duplicates and control
// characters ignored, space and '?' always added) from the font file at
// `pixelSize` px, with characters the file lacks taken from the system
// fallback faces. Each glyph is filled with `fill` over an `outline` px ring
// of `outlineColor` (outline 0: none), packed with padding into one
// power-of-two page of at most maxTextureSize px a side. Adds the page as PNG
// under `pngName` and the text .fnt under `fntName` (its page named relative
// to the .fnt's folder). False, with a reason on stderr, when the font
// cannot be opened or the glyphs do not fit.
bool buildBitmapFont(AssetSink& sink, const std::string& fntName, const std::string& pngName,
                     const std::string& ttfPath, int pixelSize, const std::string& charset, int outline, Rgba fill,
                     Rgba outlineColor, int maxTextureSize);

}  // namespace assetgen
