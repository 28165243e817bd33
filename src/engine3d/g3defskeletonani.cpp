/*
 * Stores an animation's frames and poses skeletons from them. The table must be made by
 * allocframetable before allocframejoints gives its entries joint arrays. animateskeletoni then
 * fetches one frame through getframe and composes its parent-relative joints into model space,
 * writing only to the skeleton passed in.
 */
#include "engine3d/g3defskeletonani.h"
#include <new>
#include "engine3d/math3d.h"

cG3DefSkeletonAni::~cG3DefSkeletonAni() { freeframes(); }

void cG3DefSkeletonAni::freeframes() {
    // Entries without joints are null, which delete[] accepts, so a partly filled table is freed
    // the same way.
    for (int32_t i = 0; i < framecapacity; ++i) delete[] frames[i];
    delete[] frames;
    frames = nullptr;
    framecapacity = 0;
    framecount = 0;
}

bool cG3DefSkeletonAni::allocframetable(int32_t n) {
    freeframes();
    if (n <= 0) return true;
    frames = new (std::nothrow) md5_joint_t*[n];
    if (!frames) return false;
    for (int32_t i = 0; i < n; ++i) frames[i] = nullptr;
    // Set only once the entries are null, because freeframes deletes this many.
    framecapacity = n;
    return true;
}

bool cG3DefSkeletonAni::allocframejoints(int32_t n) {
    if (n <= 0) return true;
    for (int32_t f = 0; f < framecapacity; ++f) {
        delete[] frames[f];
        frames[f] = new (std::nothrow) md5_joint_t[n];
        if (!frames[f]) {
            for (int32_t g = 0; g < f; ++g) {
                delete[] frames[g];
                frames[g] = nullptr;
            }
            framecount = 0;
            return false;
        }
        // A frame the file never fills poses its joints as roots at the origin.
        for (int32_t j = 0; j < n; ++j) frames[f][j] = md5_joint_t{-1, {0, 0, 0}, {0, 0, 0, 1}};
    }
    framecount = framecapacity;
    return true;
}

const md5_joint_t* cG3DefSkeletonAni::getframe(int frame) const {
    if (numFrames <= 0 || !frames) return nullptr;
    // With numFrames 30, frame 65 gives 5; frame -1 stays -1 here and becomes 29 below.
    int f = frame % numFrames;
    if (f < 0) f += numFrames;  // callers count up from 0; stay inside anyway
    // numFrames is a separate field from the table's size, so it can exceed what was allocated.
    if (f >= framecapacity) return nullptr;
    return frames[f];
}

void cG3DefSkeletonAni::animateskeletoni(cG3ModelSkeleton& skeleton, int frame, int startJoint) const {
    const md5_joint_t* F = getframe(frame);
    if (!F || !skeleton.joints) return;
    const int n = skeleton.num_joints < numJoints ? skeleton.num_joints : numJoints;
    md5_joint_t* out = skeleton.joints;
    for (int j = startJoint < 0 ? 0 : startJoint; j < n; ++j) {
        const md5_joint_t& L = F[j];
        const int p = L.parent;
        md5_joint_t& J = out[j];
        // A parent the skeleton does not have cannot be read: pose as a root.
        if (p < 0 || p >= skeleton.num_joints) {
            for (int k = 0; k < 3; ++k) J.pos[k] = L.pos[k];
            for (int k = 0; k < 4; ++k) J.orient[k] = L.orient[k];
            continue;
        }
        // Joints are posed in rising order, so a parent needs a lower index than its child; one
        // below startJoint is used as the caller left it.
        const md5_joint_t& S = out[p];
        float r[3];
        Quat_rotatePoint(S.orient, L.pos, r);
        float q[4];
        Quat_multQuat(S.orient, L.orient, q);
        // Keeps rounding errors from growing down the joint chain.
        Quat_normalize(q);
        for (int k = 0; k < 3; ++k) J.pos[k] = r[k] + S.pos[k];
        for (int k = 0; k < 4; ++k) J.orient[k] = q[k];
    }
}
