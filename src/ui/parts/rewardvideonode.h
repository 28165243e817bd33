#pragma once
#include "platform/scene/node.h"

// Plays a rewarded video through the platform bridge while it is in the
// scene, and once the bridge reports the outcome posts
// kNotification with itself as the object, every frame until its listener
// removes it.
//
// Data contract: `mode` is kCoins or kContinue, set at creation; `completed`
// is meaningful once the notification has been posted.
class RewardVideoNode : public engine::Node {
public:
    static constexpr const char* kNotification = "NOTIFICATION_REWARD_VIDEO_FINISH";
    static constexpr int kCoins = 0;     // the reward is coins
    static constexpr int kContinue = 1;  // the reward is one more try at a fight

    static RewardVideoNode* create(int mode);

    int mode = kCoins;
    bool completed = false;  // watched to the end

    void onEnter() override;
    void onExit() override;
    // One poll of the bridge's video status.
    void poll();

protected:
    RewardVideoNode() = default;
};
