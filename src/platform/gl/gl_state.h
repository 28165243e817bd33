#pragma once

namespace engine::glstate {

// The one owner of the GL state that the engine's nodes and the 3D device
// both change: blending, depth test, depth writes, back-face culling, the
// program in use, the bound 2D texture and array buffer, the enabled
// vertex attributes, the clear colour, the scissor box that keeps a
// letter-boxed picture off its bars, and which of a view's framebuffers is
// bound. Everything that switches these goes through here, so
// the cache always knows what GL holds and redundant calls are skipped.
// After invalidate() every value is unknown and the next set issues its GL
// call; invalidate after a context loss or after GL was touched directly.
void invalidate();
void useProgram(unsigned program);
void bindTexture2D(unsigned texture);
void bindArrayBuffer(unsigned buffer);
// Bit 0 position, bit 1 colour, bit 2 texture coordinates.
void enableVertexAttribs(unsigned flags);
void blendFunc(unsigned src, unsigned dst);
void deleteTexture(unsigned texture);

// glClear of the colour and/or depth buffer: of the picture only while one
// is set (setPicture), else of the whole framebuffer.
void clear(bool colour, bool depth);
// The colour clear() fills with (red, green, blue, alpha from 0 to 1).
void setClearColor(float r, float g, float b, float a);

// Where the picture goes in the framebuffer (GL pixels, origin bottom
// left): while set, clears and drawing reach that rectangle alone (GL's
// scissor box), so the bars of a letter-boxed window keep what
// clearFrame() left there. noPicture() lets the whole framebuffer be
// reached again.
void setPicture(int x, int y, int w, int h);
void noPicture();
// The whole framebuffer, bars included, cleared to opaque black with its
// depth; the clear colour set for clear() is kept.
void clearFrame();

void setBlend(bool on);
void setDepthTest(bool on);
void setDepthMask(bool on);
// Culling always drops back faces (counter-clockwise fronts).
void setCullBackFaces(bool on);

// A view that draws into framebuffer objects hands over two that share one
// colour buffer: `withDepth` also has the depth buffer, `colourOnly` has
// none. colourOnly is bound while nothing can read or change depth: the
// depth test and depth writes are off and the depth test has not been on
// since the last depth clear. A software rasterizer keeps its fast paths
// for screen-aligned quads to framebuffers without depth, and each switch
// costs it a flush, so a frame that has drawn in 3D stays on withDepth until
// the next clear. A depth clear needs depth writes on, so it always reaches
// the depth buffer. setFramebuffers(0, 0) hands them back; views that draw
// into a window's own framebuffer never call it.
void setFramebuffers(unsigned withDepth, unsigned colourOnly);
// The withDepth framebuffer handed over, 0 when none.
unsigned framebufferWithDepth();

// What the cache last set; false while the value is unknown.
bool blendEnabled();
bool depthTestEnabled();
bool depthMaskEnabled();
bool cullEnabled();

// The state every engine node draws in: premultiplied blending (one,
// one-minus-source-alpha), no depth test, no culling. Nodes set it before
// each draw instead of trusting what the last drawer left.
void useNodeState();

// Counters for tests and benchmarks: real GL calls issued through the cache.
struct Counters {
    unsigned long textureBinds = 0, programSwitches = 0, switches = 0;
};
Counters& counters();

constexpr unsigned kAttribPosition = 1u << 0;
constexpr unsigned kAttribColor = 1u << 1;
constexpr unsigned kAttribTexCoords = 1u << 2;

}  // namespace engine::glstate
