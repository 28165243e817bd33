#pragma once

namespace engine::glstate {

// Cache of the GL state the engine and the game set most often, so that
// redundant binds are skipped. Invalidate after a context loss.
void invalidate();
void useProgram(unsigned program);
void bindTexture2D(unsigned texture);
// Bit 0 position, bit 1 colour, bit 2 texture coordinates.
void enableVertexAttribs(unsigned flags);
void blendFunc(unsigned src, unsigned dst);
void deleteTexture(unsigned texture);

// Counters for tests and benchmarks: real GL calls issued through the cache.
struct Counters { unsigned long textureBinds = 0, programSwitches = 0; };
Counters& counters();

constexpr unsigned kAttribPosition = 1u << 0;
constexpr unsigned kAttribColor = 1u << 1;
constexpr unsigned kAttribTexCoords = 1u << 2;

}  // namespace engine::glstate
