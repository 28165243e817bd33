/*
 * Gives the engine an OpenGL ES 2 context without a window, and framebuffer objects to draw into.
 * create() opens the process's one EGL display, makes a new context current with no surface, then
 * builds two framebuffers over one colour buffer; a failing step yields null and a reason in
 * error. The framebuffer names go to glstate when they are built and again in makeCurrent(), since
 * they mean something only inside their own context. The browser branch refuses to create a view.
 */
#include "platform/gl/gl_view.h"
#ifdef __EMSCRIPTEN__
// A page has no offscreen display: the browser build always draws into its
// canvas, and runs that ask for offscreen rendering are told so.
namespace engine {
HeadlessGLView* HeadlessGLView::create(int, int, std::string* error) {
    if (error) *error = "a browser has no offscreen rendering";
    return nullptr;
}
// No view exists in this build; these bodies are here because the class declares them and its
// virtual table needs them.
HeadlessGLView::~HeadlessGLView() = default;
void HeadlessGLView::makeCurrent() {}
void HeadlessGLView::swapBuffers() {}
}  // namespace engine
#else
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <cstring>
#include "platform/gl/gl_state.h"
#include "platform/base/log.h"

namespace engine {

namespace {
// Tries Mesa's surfaceless platform first, which needs no display server, then the default
// display. A display counts only once eglInitialize accepts it, so a surfaceless one that fails to
// start still leads to the second attempt.
EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// One display for the whole process, initialised on first use and never
// terminated: EGL hands every view the same display, so terminating it with
// one view would pull it from under the others (and unload the driver, which
// keeps its one-time allocations until the process ends).
EGLDisplay sharedDisplay() {
    // A failed opening is kept too: later views get EGL_NO_DISPLAY without another attempt.
    static EGLDisplay d = openDisplay();
    return d;
}

// Needs a current context: without one glGetString gives null and every extension counts as
// absent.
bool hasExtension(const char* name) {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return ext && std::strstr(ext, name);
}
}  // namespace

HeadlessGLView* HeadlessGLView::create(int width, int height, std::string* error) {
    auto fail = [&](const char* why) -> HeadlessGLView* {
        if (error) *error = why;
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("bad framebuffer size");
    EGLDisplay dpy = sharedDisplay();
    if (dpy == EGL_NO_DISPLAY) return fail("no EGL display (is Mesa's EGL installed?)");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind OpenGL ES");
    // A surface type of 0 accepts configs that support no kind of surface; left out, EGL would by
    // default ask for window support.
    const EGLint cfgAttr[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(dpy, cfgAttr, &cfg, 1, &n) || n == 0) {
        const EGLint anyAttr[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(dpy, anyAttr, &cfg, 1, &n) || n == 0) return fail("no EGL config for OpenGL ES 2");
    }
    const EGLint ctxAttr[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, ctxAttr);
    if (ctx == EGL_NO_CONTEXT) return fail("cannot create an OpenGL ES 2 context");
    // No view owns the context yet, so this failure has to destroy it by hand.
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        eglDestroyContext(dpy, ctx);
        return fail("EGL has no surfaceless contexts");
    }
    auto* v = new HeadlessGLView();
    v->display_ = dpy;
    v->context_ = ctx;
    v->frameW_ = width;
    v->frameH_ = height;
    // From here the view owns the context: deleting it runs the destructor, which frees whatever
    // part of the framebuffers was made.
    if (!v->makeFramebuffers(width, height)) {
        delete v;
        return fail("offscreen framebuffer is incomplete");
    }
    // A context first made current without a surface has no size to take its viewport from and
    // starts with an empty one.
    glViewport(0, 0, width, height);
    return v;
}

HeadlessGLView::~HeadlessGLView() {
    if (!display_) return;
    // The framebuffer names belong to this view's context.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    // glstate must not go on naming framebuffers that are about to be deleted.
    if (glstate::framebufferWithDepth() == fbo_) glstate::setFramebuffers(0, 0);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (fbo2d_) glDeleteFramebuffers(1, &fbo2d_);
    if (colorTex_) glDeleteTextures(1, &colorTex_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // EGL puts off destroying a context while it is current, so it is let go first. Afterwards no
    // context is current on this thread, and another view needs its makeCurrent() before any GL
    // call.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

// Colour as a BGRA texture where GL renders to one, else an RGBA
// renderbuffer; both framebuffers must be complete.
bool HeadlessGLView::makeFramebuffers(int width, int height) {
    glGenFramebuffers(1, &fbo_);
    glGenFramebuffers(1, &fbo2d_);
    // Leaves fbo bound, which the completeness checks and the depth attachment below rely on.
    auto attachColour = [&](GLuint fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (colorTex_) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
        else glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    };
    if (hasExtension("GL_EXT_texture_format_BGRA8888")) {
        glGenTextures(1, &colorTex_);
        glstate::bindTexture2D(colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with this single level the texture would
        // count as incomplete when sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glstate::bindTexture2D(0);
        attachColour(fbo2d_);
        // The extension promises BGRA uploads, not rendering to them, so only this check tells.
        // Zeroing colorTex_ then sends both the block below and attachColour to the renderbuffer.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteTextures(1, &colorTex_);
            colorTex_ = 0;
        }
    }
    if (!colorTex_) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        // Plain ES 2 guarantees only 16-bit colour renderbuffers; 8 bits a channel need the
        // extension.
        glRenderbufferStorage(GL_RENDERBUFFER, hasExtension("GL_OES_rgb8_rgba8") ? GL_RGBA8_OES : GL_RGBA4, width,
                              height);
        attachColour(fbo2d_);
    }
    // Has to be read while fbo2d_ is still bound: the next line binds the other framebuffer.
    const bool colourOnly = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    attachColour(fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    const bool d24 = hasExtension("GL_OES_depth24");
    glRenderbufferStorage(GL_RENDERBUFFER, d24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (!colourOnly || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glstate::setFramebuffers(fbo_, fbo2d_);
    return true;
}

// The context comes first, because the names given to glstate are valid only in it.
void HeadlessGLView::makeCurrent() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    glstate::setFramebuffers(fbo_, fbo2d_);
}

// There is no surface to swap; this waits until the GPU has finished the frame.
void HeadlessGLView::swapBuffers() { glFinish(); }

}  // namespace engine
#endif
