#pragma once
#include <cstdint>
#include "core/graphobj.h"

class cG3DefModelSkeleton;

// One joint. In a definition it is the bind pose, in a posed skeleton the
// model-space pose, in an animation frame the pose relative to the parent.
struct md5_joint_t {
    int32_t parent;  // index of the parent joint, -1 for a root
    float pos[3];
    float orient[4];  // quaternion x, y, z, w
};

// A posed skeleton: a copy of a definition's joints that animation rewrites
// and skinning reads.
class cG3ModelSkeleton : public cGraphObj {
public:
    cG3DefModelSkeleton* def = nullptr;  // reference held; none for a definition
    md5_joint_t* joints = nullptr;
    int32_t num_joints = 0;
    float (*jointmats)[9] = nullptr;  // per-joint 3x3 rotations, scratch of modifyskin

    cG3ModelSkeleton() = default;
    explicit cG3ModelSkeleton(const char* n) : cGraphObj(n) {}

    // Releases the definition, frees the arrays and the object.
    void virtualdelete() override;

    // Frees any previous joints and allocates n joints (identity, parent -1) with
    // their matrices; n <= 0 leaves the skeleton without joints. False when the
    // memory cannot be had.
    bool allocjoints(int32_t n);

protected:
    ~cG3ModelSkeleton() override;
    void freejoints();
};
