#pragma once
#include <map>
#include <string>
#include <vector>
#include "bridge/activitymethods.h"
#include "platform/jni/jni_helper.h"

// Stands in for the Java activity inside the test: registers the chosen
// methods under the activity class and records every call with its
// arguments as "name sig arg,arg,...". Results come from `results` by name.
class RecordingActivity {
public:
    explicit RecordingActivity(std::vector<sJavaMethod> methods) {
        engine::JniHelper::unregisterStaticMethods(activity::kClass);
        for (const sJavaMethod& m : methods) {
            std::string name = m.name, sig = m.sig;
            engine::JniHelper::registerStaticMethod(
                activity::kClass, m.name, m.sig, [this, name, sig](const std::vector<engine::JniArg>& args) {
                    std::string line = name + " " + sig + " ";
                    for (size_t k = 0; k < args.size(); ++k) {
                        if (k) line += ",";
                        line += args[k].kind == engine::JniArg::Kind::String ? args[k].s : std::to_string(args[k].i);
                    }
                    calls.push_back(line);
                    return results.count(name) ? results[name] : 0;
                });
        }
    }
    ~RecordingActivity() { engine::JniHelper::unregisterStaticMethods(activity::kClass); }
    RecordingActivity(const RecordingActivity&) = delete;
    RecordingActivity& operator=(const RecordingActivity&) = delete;

    std::vector<std::string> calls;
    std::map<std::string, int> results;
};

// Every method the bridge calls.
inline std::vector<sJavaMethod> allActivityMethods() {
    using namespace activity;
    return {kOpenUrl,   kBannerInit,   kBannerVisible, kAdsInit, kHasInterstitial,  kShowInterstitial,
            kHasReward, kRewardStatus, kShowReward,    kSignIn,  kShowLeaderboards, kReportScore};
}
