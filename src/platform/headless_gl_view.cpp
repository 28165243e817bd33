/*
 * Renders without a window, into a framebuffer object owned by each view's own EGL context.
 * Creation opens the shared display, makes a context current without any surface, then builds the
 * colour and depth storage in it. Only one context is current per thread, so creating or
 * destroying a view displaces another's, and that one needs makeCurrent before it draws again. In
 * a browser build creation fails with a message.
 */
#include "platform/gl_view.h"
#ifdef __EMSCRIPTEN__
// A page has no offscreen display: the browser build always draws into its
// canvas, and runs that ask for offscreen rendering are told so.
namespace engine {
HeadlessGLView* HeadlessGLView::create(int, int, std::string* error) {
    if (error) *error = "a browser has no offscreen rendering";
    return nullptr;
}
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
#include "platform/log.h"

namespace engine {

namespace {
EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        // The surfaceless platform needs no X or Wayland server, so it is tried before the default
        // display.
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
    static EGLDisplay d = openDisplay();
    return d;
}

bool hasExtension(const char* name) {
    // Reads the current context's list, so it works only after eglMakeCurrent has succeeded.
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return ext && std::strstr(ext, name);
}
}  // namespace

HeadlessGLView* HeadlessGLView::create(int width, int height, std::string* error) {
    // Reports the reason if the caller wants it; cleaning up stays with the failing step.
    auto fail = [&](const char* why) -> HeadlessGLView* {
        if (error) *error = why;
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("bad framebuffer size");
    EGLDisplay dpy = sharedDisplay();
    if (dpy == EGL_NO_DISPLAY) return fail("no EGL display (is Mesa's EGL installed?)");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind OpenGL ES");
    // EGL asks for window support unless told otherwise; a surface type of 0 also admits configs
    // that can back no surface at all.
    const EGLint cfgAttr[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    if (!eglChooseConfig(dpy, cfgAttr, &cfg, 1, &n) || n == 0) {
        const EGLint anyAttr[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(dpy, anyAttr, &cfg, 1, &n) || n == 0) return fail("no EGL config for OpenGL ES 2");
    }
    const EGLint ctxAttr[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, ctxAttr);
    if (ctx == EGL_NO_CONTEXT) return fail("cannot create an OpenGL ES 2 context");
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        // No view owns the context yet, so it is destroyed by hand here.
        eglDestroyContext(dpy, ctx);
        return fail("EGL has no surfaceless contexts");
    }
    auto* v = new HeadlessGLView();
    // From here the view owns the context, and deleting it is enough to undo the steps that
    // follow.
    v->display_ = dpy;
    v->context_ = ctx;
    v->frameW_ = width;
    v->frameH_ = height;
    glGenFramebuffers(1, &v->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, v->fbo_);
    glGenRenderbuffers(1, &v->color_);
    glBindRenderbuffer(GL_RENDERBUFFER, v->color_);
    // Plain ES 2 guarantees no 8-bit colour renderbuffer; without the extension, channels drop to
    // 4 bits and pixels read back are coarser.
    glRenderbufferStorage(GL_RENDERBUFFER, hasExtension("GL_OES_rgb8_rgba8") ? GL_RGBA8_OES : GL_RGBA4, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, v->color_);
    glGenRenderbuffers(1, &v->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, v->depth_);
    bool d24 = hasExtension("GL_OES_depth24");
    glRenderbufferStorage(GL_RENDERBUFFER, d24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, v->depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor frees the buffers and the context; the shared display stays open.
        delete v;
        return fail("offscreen framebuffer is incomplete");
    }
    glViewport(0, 0, width, height);
    return v;
}

HeadlessGLView::~HeadlessGLView() {
    if (!display_) return;
    // The framebuffer names belong to this view's context.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Released first, because EGL only marks a context for deletion while it is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void HeadlessGLView::makeCurrent() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    // The context has no default framebuffer to draw into, so the view's own is bound again in
    // case other code changed the binding.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// There is nothing to present; this waits until GL has finished the frame.
void HeadlessGLView::swapBuffers() { glFinish(); }

}  // namespace engine
#endif
