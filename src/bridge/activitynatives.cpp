// The native functions the Java activity calls. Built into the app's native
// library only (the desktop program has no Java side calling in).
#include <jni.h>
#include <string>
#include "bridge/objcalls.h"
#include "buildconfig.h"

namespace {

// Copies a Java string (modified UTF-8) and releases it; null stays "".
std::string fromJava(JNIEnv* env, jstring s) {
    std::string out;
    if (!s) return out;
    if (const char* chars = env->GetStringUTFChars(s, nullptr)) {
        out = chars;
        env->ReleaseStringUTFChars(s, chars);
    }
    return out;
}

// The identifiers are build settings of plain ASCII, valid modified UTF-8.
jstring toJava(JNIEnv* env, const char* s) { return env->NewStringUTF(s); }

}  // namespace

#define KESTU_ACTIVITY_NATIVE(ret, name) \
    extern "C" JNIEXPORT ret JNICALL Java_com_Vantrik_kestufight_MainActivity_##name

KESTU_ACTIVITY_NATIVE(void, SetPackageName)(JNIEnv* env, jclass, jstring name) {
    ObjCalls::setPackageName(fromJava(env, name).c_str());
}

KESTU_ACTIVITY_NATIVE(void, onCreate)(JNIEnv* env, jclass, jstring name) {
    ObjCalls::setPackageName(fromJava(env, name).c_str());
    ObjCalls::onCreate();
}

KESTU_ACTIVITY_NATIVE(jstring, GetChartBoostAppID)(JNIEnv* env, jclass) {
    ObjCalls::restartInterstitialClock();
    return toJava(env, KESTU_CHARTBOOST_APP_ID);
}

KESTU_ACTIVITY_NATIVE(jstring, GetChartBoostSign)(JNIEnv* env, jclass) {
    return toJava(env, KESTU_CHARTBOOST_SIGNATURE);
}
KESTU_ACTIVITY_NATIVE(jstring, GetUnityAdsID)(JNIEnv* env, jclass) { return toJava(env, KESTU_UNITYADS_GAME_ID); }
KESTU_ACTIVITY_NATIVE(jstring, GetAdmobAppID)(JNIEnv* env, jclass) { return toJava(env, KESTU_ADMOB_APP_ID); }
KESTU_ACTIVITY_NATIVE(jstring, GetAdmobFS)(JNIEnv* env, jclass) { return toJava(env, KESTU_ADMOB_INTERSTITIAL_ID); }
KESTU_ACTIVITY_NATIVE(jstring, GetAdmobReward)(JNIEnv* env, jclass) { return toJava(env, KESTU_ADMOB_REWARD_ID); }
KESTU_ACTIVITY_NATIVE(jstring, GetAdmobID)(JNIEnv* env, jclass) { return toJava(env, KESTU_ADMOB_BANNER_ID); }
KESTU_ACTIVITY_NATIVE(jboolean, GetRewardVideoEnabled)(JNIEnv*, jclass) { return JNI_TRUE; }
KESTU_ACTIVITY_NATIVE(jboolean, GetInterstitialEnabled)(JNIEnv*, jclass) { return JNI_TRUE; }
