#pragma once
// The shared fighter skeleton: joint table, small math, and pose evaluation.
// Model space: right-handed, +Z up, the fighter faces -Y, its right side is -X.
// Every joint's bind orientation is the identity, so a joint's local frame in the
// bind pose has the model's axes; attachments and weights are authored that way.
#include <array>
#include <string>

namespace assetgen {
namespace fighter {

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3& operator+=(V3& a, V3 b) { return a = a + b; }
float dot(V3 a, V3 b);
V3 cross(V3 a, V3 b);
float length(V3 a);
V3 normalized(V3 a);
V3 lerp(V3 a, V3 b, float t);

// Quaternion x, y, z, w (Hamilton products, w last).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};
Quat mul(Quat a, Quat b);
Quat conj(Quat q);
Quat normalizedQ(Quat q);
V3 rotate(Quat q, V3 p);
Quat axisAngle(V3 axis, float rad);
// Rotation about X first, then Y, then Z (q = qz * qy * qx), angles in degrees.
Quat eulerDeg(V3 deg);
// Rotation whose matrix has the given orthonormal columns.
Quat fromBasis(V3 c0, V3 c1, V3 c2);
Quat slerp(Quat a, Quat b, float t);
// The same rotation written with w <= 0, the sign the file readers reconstruct.
Quat negW(Quat q);

enum Joint {
    kRoot = 0,
    kPelvis,
    kSpine,
    kChest,
    kThighR,
    kShinR,
    kFootR,
    kThighL,
    kShinL,
    kFootL,
    kNeck,
    kHead,
    kUpperArmR,
    kForearmR,
    kHandR,
    kUpperArmL,
    kForearmL,
    kHandL,
    kJointCount
};

struct JointDef {
    const char* name;
    int parent;
    V3 bind;  // model-space bind position
};
const std::array<JointDef, kJointCount>& joints();

// Authoring form of one pose: local Euler angles (degrees) per joint relative to the
// bind pose, a pelvis offset, the root's ground position (root motion), and optional
// two-bone leg and arm IK towards targets given relative to the root.
struct Pose {
    V3 rot[kJointCount];
    V3 root;                         // joint 0 position (x, y only are used for motion)
    V3 pelvis;                       // added to the pelvis' bind offset
    bool legIK[2] = {false, false};  // [0] right, [1] left
    V3 ankle[2];                     // IK ankle target, relative to the root
    V3 footRot[2];                   // foot orientation in model space (degrees) when IK is on
    V3 kneeHint[2] = {{0, -1, 0}, {0, -1, 0}};
    // Two-bone arm IK towards wrist targets relative to the root; the elbow bulges
    // towards elbowHint. The hand keeps its local rotation from rot[].
    bool armIK[2] = {false, false};
    V3 wrist[2];
    V3 elbowHint[2] = {{-0.3f, 0.3f, -1}, {0.3f, 0.3f, -1}};
};
Pose lerpPose(const Pose& a, const Pose& b, float t);

// Evaluated pose: local (parent-relative) position and orientation per joint, and
// the model-space results.
struct Skeleton {
    V3 localPos[kJointCount];
    Quat localRot[kJointCount];
    V3 pos[kJointCount];
    Quat rot[kJointCount];
};
Skeleton evaluate(const Pose& p);
Skeleton bindSkeleton();

}  // namespace fighter
}  // namespace assetgen
