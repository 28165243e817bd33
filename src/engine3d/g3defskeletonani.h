#pragma once
#include <cstddef>
#include <cstdint>
#include "engine3d/g3modelskeleton.h"
#include "core/graphobj.h"

// An MD5 skeletal animation: per frame, every joint relative to its parent.
// Shared read-only by all fighters after loading.
class cG3DefSkeletonAni : public cGraphObj {
public:
    int32_t numFrames = 0;
    int32_t numJoints = 0;
    int32_t frameRate = 0;           // kept for the callers; posing does not use it
    md5_joint_t** frames = nullptr;  // local frames, numJoints joints each
    int32_t framecapacity = 0;
    int32_t framecount = 0;  // frames that have a joint array

    cG3DefSkeletonAni() = default;
    explicit cG3DefSkeletonAni(const char* n) : cGraphObj(n) {}

    // The local joints of frame (frame mod numFrames), or null when there is none.
    const md5_joint_t* getframe(int frame) const;

    // Poses skeleton joints startJoint .. min(skeleton, animation joints) - 1 from
    // the frame; every parent must already be posed (or set by the caller).
    void animateskeletoni(cG3ModelSkeleton& skeleton, int frame, int startJoint) const;

    // Frees the frames; the table is created with room for n (none for n <= 0).
    bool allocframetable(int32_t n);
    // Gives every frame of the table a joint array of n joints.
    bool allocframejoints(int32_t n);

protected:
    ~cG3DefSkeletonAni() override;
    void freeframes();
};

// Reads MD5 animation text held in memory (the file reader's back end). name is
// used in the messages only. True when no error was reported.
bool md5ReadAnimText(const char* name, const char* data, size_t size, cG3DefSkeletonAni& anim);
