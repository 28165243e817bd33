#pragma once
// The fighter's motions: poses authored as keyframes (or cyclic functions for the
// loops) on frame timelines laid out for the action-state table, and the MD5
// animation text they are written as.
#include <functional>
#include <string>
#include <vector>

#include "fight/base/actortables3.h"
#include "fighter_rig.h"

namespace assetgen {
namespace fighter {

class Timeline {
public:
    explicit Timeline(int frames) : frames_(frames) {}
    // A pose held at `frame`; frames between keys ease from one key to the next.
    Timeline& key(float frame, const Pose& p);
    // Frames from..to (inclusive) come from a function of the frame number instead.
    Timeline& cycle(int from, int to, std::function<Pose(float)> fn);
    int frames() const { return frames_; }
    Pose at(int frame) const;

private:
    struct Key {
        float frame;
        Pose pose;
    };
    struct Cycle {
        int from, to;
        std::function<Pose(float)> fn;
    };
    int frames_;
    std::vector<Key> keys_;
    std::vector<Cycle> cycles_;
};

struct Motion {
    std::string name;  // an entry of actoranimnames; the file is kActorAnimFormat with it
    Timeline timeline;
};

// The nine motions in the fighter definition's animation order.
std::vector<Motion> buildMotions();
// The guard stance every action returns to.
Pose guardPose();

std::string motionMd5Anim(const Timeline& t, int frameRate);

}  // namespace fighter
}  // namespace assetgen
