/*
 * Keeps joint names beside the inherited joints, sized by the same call, and hands out posed
 * copies that hold a reference to this definition.
 */
#include "engine3d/g3defmodelskeleton.h"
#include <cstring>
#include <new>

cG3DefModelSkeleton::~cG3DefModelSkeleton() { delete[] jointnames; }

bool cG3DefModelSkeleton::allocdef(int32_t n) {
    delete[] jointnames;
    jointnames = nullptr;
    if (!allocjoints(n)) return false;
    if (n <= 0) return true;
    jointnames = new (std::nothrow) char[n][kJointNameSize];
    if (!jointnames) {
        allocjoints(0);
        return false;
    }
    std::memset(jointnames, 0, sizeof(*jointnames) * size_t(n));
    return true;
}

cG3ModelSkeleton* cG3DefModelSkeleton::clone() {
    cG3ModelSkeleton* s = new cG3ModelSkeleton(name);
    s->def = this;
    // Pays for the def pointer; without it the definition could be deleted while the copy still
    // points to it.
    ++refcount;
    if (num_joints > 0 && s->allocjoints(num_joints))
        std::memcpy(s->joints, joints, sizeof(md5_joint_t) * size_t(num_joints));
    return s;
}
