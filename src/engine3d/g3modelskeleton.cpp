/*
 * Owns a posed skeleton's joint and matrix arrays, which are allocated and freed as a pair, and
 * holds a reference to its definition that virtualdelete, not the destructor, gives up.
 */
#include "engine3d/g3modelskeleton.h"
#include <new>
#include "engine3d/g3defmodelskeleton.h"

cG3ModelSkeleton::~cG3ModelSkeleton() { freejoints(); }

void cG3ModelSkeleton::virtualdelete() {
    // The definition may be shared by other skeletons: drop only our reference.
    cG3DefModelSkeleton* d = def;
    def = nullptr;
    releasegraphobj(d);
    delete this;
}

void cG3ModelSkeleton::freejoints() {
    delete[] joints;
    delete[] jointmats;
    joints = nullptr;
    jointmats = nullptr;
    num_joints = 0;
}

bool cG3ModelSkeleton::allocjoints(int32_t n) {
    freejoints();
    if (n <= 0) return true;
    joints = new (std::nothrow) md5_joint_t[n];
    jointmats = new (std::nothrow) float[n][9];
    if (!joints || !jointmats) {
        freejoints();
        return false;
    }
    for (int32_t i = 0; i < n; ++i) joints[i] = md5_joint_t{-1, {0, 0, 0}, {0, 0, 0, 1}};
    // k % 4 == 0 picks elements 0, 4 and 8, the diagonal.
    for (int32_t i = 0; i < n; ++i)
        for (int k = 0; k < 9; ++k) jointmats[i][k] = (k % 4 == 0) ? 1.f : 0.f;
    // Set last, so a nonzero count means both arrays exist.
    num_joints = n;
    return true;
}
