#pragma once
#include "engine3d/g3modelskeleton.h"

// The bind pose read from an MD5 mesh file, with the joint names. Shared by
// every fighter; each clones its own posed skeleton from it.
class cG3DefModelSkeleton : public cG3ModelSkeleton {
public:
    static constexpr int kJointNameSize = 64;

    char (*jointnames)[kJointNameSize] = nullptr;

    cG3DefModelSkeleton() = default;
    explicit cG3DefModelSkeleton(const char* n) : cG3ModelSkeleton(n) {}

    // A new posed skeleton (refcount 1) holding a reference to this definition,
    // with a copy of the bind pose. Never null.
    cG3ModelSkeleton* clone();

    // Joints, matrices and names for n joints (see cG3ModelSkeleton::allocjoints).
    bool allocdef(int32_t n);

protected:
    ~cG3DefModelSkeleton() override;
};
