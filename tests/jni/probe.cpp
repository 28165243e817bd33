// A test library for the JVM test: the real bridge (ObjCalls over the JNI
// helper, and the activity's natives) plus a way for Java to run each
// ObjCalls operation, which in the game only the menus call.
#include <jni.h>
#include <cstring>
#include <string>
#include "bridge/objcalls.h"
#include "platform/jni/jni_helper.h"

namespace {
long long g_now = 0;
long long fakeNow() { return g_now; }

std::string fromJava(JNIEnv* env, jstring s) {
    std::string out;
    if (const char* c = s ? env->GetStringUTFChars(s, nullptr) : nullptr) {
        out = c;
        env->ReleaseStringUTFChars(s, c);
    }
    return out;
}

int run(const std::string& op, int a, int b, const std::string& s) {
    if (op == "setNow") g_now = a, ObjCalls::setClock(fakeNow);
    else if (op == "openUrl") ObjCalls::OpenURL(s.c_str());
    else if (op == "bannerInit") ObjCalls::AdsBannerInit(99, a, b != 0);
    else if (op == "bannerVisibled") ObjCalls::AdsBannerVisibled(a != 0);
    else if (op == "bannerIsVisibled") return ObjCalls::AdsBannerIsVisibled();
    else if (op == "adsInit") ObjCalls::ADS_Init();
    else if (op == "hasCache") return ObjCalls::ADS_HasInterstitialCached();
    else if (op == "showInterstitial") ObjCalls::ADS_ShowInterstitial(a);
    else if (op == "rewardReady") return ObjCalls::ADS_IsRewardReady();
    else if (op == "rewardStatus") return ObjCalls::ADS_GetRewardStatus();
    else if (op == "showReward") ObjCalls::ADS_ShowReward();
    else if (op == "signIn") ObjCalls::AuthenticateLocalUser();
    else if (op == "showLeaderboard") ObjCalls::ShowLeaderboard();
    else if (op == "reportScore") ObjCalls::ReportScore(a, s.c_str());
    else if (op == "moreApps") ObjCalls::ShowMoreApps();
    else return -1000;  // unknown operation: the Java side fails the check
    return 0;
}
}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT jint JNICALL Java_com_Vantrik_kestufight_BridgeProbe_call(JNIEnv* env, jclass, jstring op, jint a,
                                                                               jint b, jstring s) {
    return run(fromJava(env, op), a, b, fromJava(env, s));
}

extern "C" JNIEXPORT jstring JNICALL Java_com_Vantrik_kestufight_BridgeProbe_packageName(JNIEnv* env, jclass) {
    return env->NewStringUTF(ObjCalls::GetPackageName());
}
