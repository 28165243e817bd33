/*
 * Gives each test a new offscreen GL view with a graphics device on it and an empty temporary
 * folder as data root, and removes both afterwards. The view has to exist before the shaders are
 * loaded, and the folder before makeTexture, which writes a PNG there and loads it by its bare
 * name.
 */
#include "gl_fixture.h"
#include <filesystem>
#include <unistd.h>
#include <cstdio>
#include "graphics/graphtexture.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/texture2d.h"

void GLTest::SetUp() {
    std::string err;
    view.reset(engine::HeadlessGLView::create(kW, kH, &err));
    ASSERT_TRUE(view) << err;
    // The remembered GL state describes an earlier context, not the one just created.
    engine::glstate::invalidate();
    engine::ShaderCache::instance().reloadDefaultShaders();
    engine::Director::instance().setOpenGLView(view.get());
    char tmpl[] = "/tmp/kestu-gltest-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    tmpdir = tmpl;
    engine::FileUtils::instance().reset();
    engine::FileUtils::instance().setDataRoot(tmpdir);
    graph.open(kW, kH, 1, 1, L"");
    graph.width = kW;
    graph.height = kH;
    graph.beginDraw();
}

void GLTest::TearDown() {
    // Textures and shader programs are GL objects, so they go while their context still exists.
    engine::TextureCache::instance().removeAllTextures();
    engine::ShaderCache::instance().purge();
    engine::Director::instance().setOpenGLView(nullptr);
    view.reset();
    engine::FileUtils::instance().reset();
    // Still empty when SetUp stopped before the folder was made.
    if (!tmpdir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(tmpdir, ignored);
    }
}

engine::Image GLTest::frame() {
    engine::Image img;
    view->readPixels(img);
    return img;
}

uint32_t GLTest::pixel(int x, int y) {
    engine::Image img = frame();
    // Four bytes a pixel, row by row: in a frame 64 wide, pixel (3, 2) starts at byte (2 * 64 + 3)
    // * 4 = 524.
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return rgba(p[0], p[1], p[2], p[3]);
}

cGraphTexture* GLTest::makeTexture(int w, int h, const std::vector<uint8_t>& px, eTexSampling sampling) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba = px;
    std::string name = "tex" + std::to_string(texcount++) + ".png";
    EXPECT_TRUE(engine::writePngFile(tmpdir + "/" + name, img));
    return new cGraphTexture(name.c_str(), name.c_str(), false, sampling);
}
