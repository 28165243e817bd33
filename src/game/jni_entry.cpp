// Entry points the Java side calls into the native library. The activity's
// own natives live with the bridge (bridge/activitynatives.cpp).
#include <jni.h>
#include "framework/nativeinit.h"
#include "game/wiring.h"
#include "platform/jni/jni_helper.h"

static_assert(kJniVersion == JNI_VERSION_1_4, "JNI_OnLoad reports version 1.4");

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    installGame();
    return JNI_VERSION_1_4;
}

// The GL renderer of the app, com.Vantrik.kestufight.KestuRenderer, declares
// `static native void nativeInit(int width, int height)` and calls it from
// onSurfaceCreated on its GL thread, which is the engine's main thread.
extern "C" JNIEXPORT void JNICALL Java_com_Vantrik_kestufight_KestuRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                       jint height) {
    nativeInit(width, height);
}
