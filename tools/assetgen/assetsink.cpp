/*
 * Gathers generated files in memory by name, where a repeated name replaces the earlier bytes, and
 * keeps the list of registered generators.
 */
#include "assetsink.h"
#include "canvas.h"
#include "platform/gl/image.h"

namespace assetgen {

void AssetSink::add(const std::string& name, std::vector<uint8_t> bytes) { files_[name] = std::move(bytes); }

void AssetSink::addText(const std::string& name, const std::string& text) {
    files_[name] = std::vector<uint8_t>(text.begin(), text.end());
}

void AssetSink::addPng(const std::string& name, const Canvas& c) {
    engine::Image img;
    img.width = c.width;
    img.height = c.height;
    img.rgba = c.px;
    std::vector<uint8_t> png;
    engine::encodePng(img, png);
    files_[name] = std::move(png);
}

// A function-local static, because registrars run during static initialisation and may come before
// any global list here is constructed.
std::vector<Generator>& generators() {
    static std::vector<Generator> list;
    return list;
}

GeneratorRegistrar::GeneratorRegistrar(const char* name, GeneratorFn fn) { generators().push_back({name, fn}); }

}  // namespace assetgen
