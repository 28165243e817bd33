/*
 * Starts a rewarded video on entering the scene, then asks the bridge for its state each frame
 * until the state is one that ends a video. The outcome goes into `completed` and a notification
 * carries the node to its listener.
 */
#include "ui/parts/rewardvideonode.h"
#include "bridge/objcalls.h"
#include "platform/scene/director.h"
#include "platform/base/notification_center.h"

namespace {
// The bridge's video states that end a video.
constexpr int kWatched = 1;
constexpr int kEndedWithoutReward = 2;
}  // namespace

RewardVideoNode* RewardVideoNode::create(int mode) {
    auto* n = new RewardVideoNode();
    n->mode = mode;
    n->autorelease();
    return n;
}

void RewardVideoNode::onEnter() {
    Node::onEnter();
    ObjCalls::ADS_ShowReward();
    engine::Director::instance().scheduler().schedulePerFrame(this, [this](float) { poll(); });
}

void RewardVideoNode::onExit() {
    // The scheduled callback captures this node, so it must not outlive the node's time in the
    // scene.
    engine::Director::instance().scheduler().unscheduleAll(this);
    Node::onExit();
}

void RewardVideoNode::poll() {
    int status = ObjCalls::ADS_GetRewardStatus();
    // Any other state means no outcome yet, so the next frame asks again.
    if (status != kWatched && status != kEndedWithoutReward) return;
    // Set before posting, so the listener can read the result from the node it receives.
    completed = status == kWatched;
    retain();  // the listener removes this node while the notice goes round
    engine::NotificationCenter::instance().postNotification(kNotification, this);
    release();
}
