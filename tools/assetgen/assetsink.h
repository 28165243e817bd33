#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Canvas;

// Collects every generated file under its archive name. The packer writes
// them into the encrypted resource archive; --dump writes them loose.
class AssetSink {
public:
    void add(const std::string& name, std::vector<uint8_t> bytes);
    void addText(const std::string& name, const std::string& text);
    // Encodes the canvas as PNG (RGBA8).
    void addPng(const std::string& name, const Canvas& c);

    const std::map<std::string, std::vector<uint8_t>>& files() const { return files_; }

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

// A generator adds one family of assets to the sink.
using GeneratorFn = void (*)(AssetSink&);

struct GeneratorRegistrar {
    GeneratorRegistrar(const char* name, GeneratorFn fn);
};

struct Generator {
    const char* name;
    GeneratorFn fn;
};
std::vector<Generator>& generators();

}  // namespace assetgen

// Registers a generator function at start-up: KESTU_ASSET_GENERATOR(fonts) { ... }
#define KESTU_ASSET_GENERATOR(id)                                               \
    static void assetgen_##id(assetgen::AssetSink& sink);                       \
    static assetgen::GeneratorRegistrar assetgen_reg_##id(#id, &assetgen_##id); \
    static void assetgen_##id(assetgen::AssetSink& sink)
