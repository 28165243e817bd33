// Entry points the Java side calls when it loads the native library.
#include <jni.h>
#include "framework/nativeinit.h"
#include "game/wiring.h"
#include "platform/jni_helper.h"

static_assert(kJniVersion == JNI_VERSION_1_4, "JNI_OnLoad reports version 1.4");

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    installGame();
    return JNI_VERSION_1_4;
}
