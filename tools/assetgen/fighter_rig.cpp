/*
 * Turns an authored pose into joint transforms for the fighter skeleton, on top of small vector
 * and quaternion helpers. Evaluation converts the Euler angles to local rotations and runs a
 * forward pass, because the IK solver needs the model-space hip and shoulder positions and the
 * orientation of their parents. IK then overwrites the local rotations of the limbs that ask for
 * it, and a second forward pass brings the model-space results into line. Pose blending works on
 * the authoring form, before any of this.
 */
#include "fighter_rig.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace fighter {

float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float length(V3 a) { return std::sqrt(dot(a, a)); }
V3 normalized(V3 a) {
    float l = length(a);
    return l > 0 ? a * (1.0f / l) : a;
}
V3 lerp(V3 a, V3 b, float t) { return a + (b - a) * t; }

// Rotating by the product applies b first and then a, so a parent's rotation goes on the left.
Quat mul(Quat a, Quat b) {
    return {a.x * b.w + a.w * b.x + a.y * b.z - a.z * b.y, a.y * b.w + a.w * b.y + a.z * b.x - a.x * b.z,
            a.z * b.w + a.w * b.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Quat conj(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
Quat normalizedQ(Quat q) {
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (l <= 0) return {0, 0, 0, 1};
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}
V3 rotate(Quat q, V3 p) {
    Quat r = mul(mul(q, Quat{p.x, p.y, p.z, 0}), conj(q));
    return {r.x, r.y, r.z};
}
Quat axisAngle(V3 axis, float rad) {
    V3 a = normalized(axis);
    float s = std::sin(rad * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(rad * 0.5f)};
}
Quat eulerDeg(V3 d) {
    const float k = 3.14159265f / 180.0f;
    Quat qx = axisAngle({1, 0, 0}, d.x * k), qy = axisAngle({0, 1, 0}, d.y * k), qz = axisAngle({0, 0, 1}, d.z * k);
    return normalizedQ(mul(qz, mul(qy, qx)));
}
// Each branch divides by s, so it picks the component that is large enough: w when the trace is
// positive, otherwise the axis with the largest diagonal entry. A half turn about Z has diagonal
// -1, -1, 1 and trace -1, takes the last branch with s = 4, and gives z = 1.
Quat fromBasis(V3 c0, V3 c1, V3 c2) {
    // m[row][col]
    float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    Quat q;
    float tr = m00 + m11 + m22;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalizedQ(q);
}
Quat slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to d = 1 the sine below approaches zero, so nearly equal rotations blend linearly
    // instead.
    if (d > 0.9995f) {
        return normalizedQ(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}
Quat negW(Quat q) {
    q = normalizedQ(q);
    if (q.w > 0) q = {-q.x, -q.y, -q.z, -q.w};
    return q;
}

// Rows must follow the Joint enum, since code indexes the table by it, and a parent must come
// before its children, since forward() relies on that.
const std::array<JointDef, kJointCount>& joints() {
    // Heroic proportions: long legs, broad shoulders; the head and fists are
    // attachments sized a little large on joints 11, 14 and 17.
    static const std::array<JointDef, kJointCount> table = {{
        {"origin", -1, {0, 0, 0}},
        {"pelvis", 0, {0, 0, 0.92f}},
        {"spine", 1, {0, 0, 1.06f}},
        {"chest", 2, {0, 0, 1.24f}},
        {"thigh_r", 1, {-0.11f, 0, 0.88f}},
        {"shin_r", 4, {-0.11f, 0, 0.48f}},
        {"foot_r", 5, {-0.11f, 0, 0.08f}},
        {"thigh_l", 1, {0.11f, 0, 0.88f}},
        {"shin_l", 7, {0.11f, 0, 0.48f}},
        {"foot_l", 8, {0.11f, 0, 0.08f}},
        {"neck", 3, {0, 0, 1.46f}},
        {"head", 10, {0, 0, 1.54f}},
        {"upperarm_r", 3, {-0.21f, 0, 1.40f}},
        {"forearm_r", 12, {-0.25f, 0, 1.13f}},
        {"hand_r", 13, {-0.28f, 0, 0.88f}},
        {"upperarm_l", 3, {0.21f, 0, 1.40f}},
        {"forearm_l", 15, {0.25f, 0, 1.13f}},
        {"hand_l", 16, {0.28f, 0, 0.88f}},
    }};
    return table;
}

Pose lerpPose(const Pose& a, const Pose& b, float t) {
    Pose r = a;
    // Angles blend per component with no wrap-around: 350 and 10 degrees meet at 180, not at 0.
    for (int j = 0; j < kJointCount; ++j) r.rot[j] = lerp(a.rot[j], b.rot[j], t);
    r.root = lerp(a.root, b.root, t);
    r.pelvis = lerp(a.pelvis, b.pelvis, t);
    for (int s = 0; s < 2; ++s) {
        // IK blends only between two IK poses; otherwise the later pose decides.
        r.legIK[s] = a.legIK[s] && b.legIK[s];
        // With IK in just one pose, b's flag counts from t = 0.5 on; before that the limb follows
        // its Euler angles.
        if (!r.legIK[s] && t >= 0.5f) r.legIK[s] = b.legIK[s];
        r.ankle[s] = lerp(a.ankle[s], b.ankle[s], t);
        r.footRot[s] = lerp(a.footRot[s], b.footRot[s], t);
        r.kneeHint[s] = normalized(lerp(a.kneeHint[s], b.kneeHint[s], t));
        r.armIK[s] = a.armIK[s] && b.armIK[s];
        if (!r.armIK[s] && t >= 0.5f) r.armIK[s] = b.armIK[s];
        r.wrist[s] = lerp(a.wrist[s], b.wrist[s], t);
        r.elbowHint[s] = normalized(lerp(a.elbowHint[s], b.elbowHint[s], t));
    }
    return r;
}

namespace {

// A single pass is enough because each parent's result is already there when its child is reached.
void forward(Skeleton& s) {
    const auto& J = joints();
    for (int j = 0; j < kJointCount; ++j) {
        int p = J[j].parent;
        if (p < 0) {
            s.pos[j] = s.localPos[j];
            s.rot[j] = s.localRot[j];
        } else {
            s.pos[j] = s.pos[p] + rotate(s.rot[p], s.localPos[j]);
            s.rot[j] = normalizedQ(mul(s.rot[p], s.localRot[j]));
        }
    }
}

// World orientation that turns a bone from its bind direction to `dir`, and the
// direction its joint bends towards from `bindHint` to `hint`.
Quat limbRot(V3 bindDir, V3 bindHint, V3 dir, V3 hint) {
    // Both frames are built the same way: the bone direction, the part of the hint perpendicular
    // to it, and their cross product. A hint parallel to its bone has no perpendicular part and
    // leaves the frame undefined.
    V3 b0 = normalized(bindDir), b1 = normalized(bindHint - b0 * dot(bindHint, b0)), b2 = cross(b0, b1);
    V3 p0 = normalized(dir), p1 = normalized(hint - p0 * dot(hint, p0)), p2 = cross(p0, p1);
    // R = P * B^T; column i of R is sum_k P_k * B_k[i].
    V3 c0 = p0 * b0.x + p1 * b1.x + p2 * b2.x;
    V3 c1 = p0 * b0.y + p1 * b1.y + p2 * b2.y;
    V3 c2 = p0 * b0.z + p1 * b1.z + p2 * b2.z;
    return fromBasis(c0, c1, c2);
}

// Two-bone IK: joint positions of the middle joint for a chain from `root` reaching
// `target`, bending towards `hint`. Returns the two bone directions.
void solveTwoBone(V3 root, V3 target, float l1, float l2, V3 hint, V3& dir1, V3& dir2) {
    V3 d = target - root;
    // A target out of reach is pulled in to just under full length, so the limb stops short of it
    // and keeps a slight bend. The lower limit keeps the division by dist finite.
    float dist = std::clamp(length(d), 0.05f, l1 + l2 - 0.002f);
    V3 dn = normalized(d);
    V3 h = normalized(hint - dn * dot(hint, dn));
    // Law of cosines for the angle at the root. For a leg with both bones 0.40 and a target 0.60
    // away, ca = 0.36 / 0.48 = 0.75 and sa is about 0.66.
    float ca = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0f, 1.0f);
    float sa = std::sqrt(std::max(0.0f, 1 - ca * ca));
    dir1 = dn * ca + h * sa;
    V3 mid = root + dir1 * l1;
    dir2 = normalized(root + dn * dist - mid);
}

}  // namespace

Skeleton evaluate(const Pose& p) {
    const auto& J = joints();
    Skeleton s;
    for (int j = 0; j < kJointCount; ++j) {
        int par = J[j].parent;
        s.localPos[j] = par < 0 ? V3{} : J[j].bind - J[par].bind;
        s.localRot[j] = eulerDeg(p.rot[j]);
    }
    // Root motion stays on the ground plane; a z in p.root is dropped, and height changes go
    // through the pelvis offset.
    s.localPos[kRoot] = {p.root.x, p.root.y, 0};
    s.localPos[kPelvis] = s.localPos[kPelvis] + p.pelvis;
    forward(s);
    static const int legs[2][3] = {{kThighR, kShinR, kFootR}, {kThighL, kShinL, kFootL}};
    static const int arms[2][3] = {{kUpperArmR, kForearmR, kHandR}, {kUpperArmL, kForearmL, kHandL}};
    for (int side = 0; side < 2; ++side) {
        if (!p.legIK[side]) continue;
        int th = legs[side][0], sh = legs[side][1], ft = legs[side][2];
        V3 b1 = J[sh].bind - J[th].bind, b2 = J[ft].bind - J[sh].bind;
        V3 d1, d2;
        // The target is offset from the root's position only, so turning the root does not turn
        // the target with it.
        solveTwoBone(s.pos[th], s.pos[kRoot] + p.ankle[side], length(b1), length(b2), p.kneeHint[side], d1, d2);
        // Knees bend towards the bind front (-Y).
        Quat wt = limbRot(b1, {0, -1, 0}, d1, p.kneeHint[side]);
        Quat ws = limbRot(b2, {0, -1, 0}, d2, p.kneeHint[side]);
        Quat wf = eulerDeg(p.footRot[side]);
        // Stored rotations are parent-relative, so each world rotation is multiplied by the
        // inverse of its parent's. The thigh's parent keeps its first-pass rotation, while shin
        // and foot use the new ones.
        s.localRot[th] = normalizedQ(mul(conj(s.rot[J[th].parent]), wt));
        s.localRot[sh] = normalizedQ(mul(conj(wt), ws));
        s.localRot[ft] = normalizedQ(mul(conj(ws), wf));
    }
    for (int side = 0; side < 2; ++side) {
        if (!p.armIK[side]) continue;
        int ua = arms[side][0], fa = arms[side][1];
        V3 b1 = J[fa].bind - J[ua].bind, b2 = J[arms[side][2]].bind - J[fa].bind;
        V3 d1, d2;
        solveTwoBone(s.pos[ua], s.pos[kRoot] + p.wrist[side], length(b1), length(b2), p.elbowHint[side], d1, d2);
        // Elbows bend towards the bind back (+Y).
        Quat wu = limbRot(b1, {0, 1, 0}, d1, p.elbowHint[side]);
        Quat wf = limbRot(b2, {0, 1, 0}, d2, p.elbowHint[side]);
        s.localRot[ua] = normalizedQ(mul(conj(s.rot[J[ua].parent]), wu));
        s.localRot[fa] = normalizedQ(mul(conj(wu), wf));
    }
    // IK changed only local rotations, so positions and orientations down the limbs, hands
    // included, are stale until this pass.
    forward(s);
    return s;
}

// A default pose has zero angles and no IK, which reproduces the joint table's positions with
// identity rotations.
Skeleton bindSkeleton() { return evaluate(Pose{}); }

}  // namespace fighter
}  // namespace assetgen
