/*
 * Does the engine's vector, matrix and quaternion arithmetic on the arrays passed in, with no
 * state between calls. The larger operations are built from the smaller: rotating a point takes
 * two quaternion products, the inverse rotation conjugates first and then rotates the same way,
 * and a 4x4 from a quaternion goes through the 3x3. Where input and output can be the same array,
 * results are held in locals until the inputs have been read.
 */
#include "engine3d/math3d.h"
#include <cmath>

void vectorCrossProduct(const float (&a)[3], const float (&b)[3], float (&out)[3]) {
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void normalize(float (&v)[3]) {
    const float sq = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // Only an exact zero is skipped, which also covers vectors so short that their squares
    // underflow; (3, 0, 4) has sq 25 and becomes (0.6, 0, 0.8).
    if (sq == 0.0f) return;
    const float inv = 1.0f / std::sqrt(sq);
    v[0] *= inv;
    v[1] *= inv;
    v[2] *= inv;
}

bool fdif(float a, float b) {
    // A NaN operand makes all three comparisons false, so it counts as no difference.
    if (a == b) return false;
    const float d = a - b;
    return d > 1e-5f || d < -1e-5f;
}

void matrix_multiply(const float (&a)[16], const float (&b)[16], float (&out)[16]) {
    float r[16];
    // Each output column is a's four columns weighted by one column of b. All of a is needed again
    // for the next column, hence the buffer r.
    for (int c = 0; c < 4; ++c) {
        const float b0 = b[c * 4 + 0], b1 = b[c * 4 + 1], b2 = b[c * 4 + 2], b3 = b[c * 4 + 3];
        for (int row = 0; row < 4; ++row)
            r[c * 4 + row] = a[row] * b0 + a[4 + row] * b1 + a[8 + row] * b2 + a[12 + row] * b3;
    }
    for (int i = 0; i < 16; ++i) out[i] = r[i];
}

void m3tom4s(const float (&m3)[9], const float (&pos)[3], float s, float (&out)[16]) {
    for (int c = 0; c < 3; ++c) {
        out[c * 4 + 0] = m3[c * 3 + 0] * s;
        out[c * 4 + 1] = m3[c * 3 + 1] * s;
        out[c * 4 + 2] = m3[c * 3 + 2] * s;
        out[c * 4 + 3] = 0.0f;
    }
    out[12] = pos[0];
    out[13] = pos[1];
    out[14] = pos[2];
    out[15] = 1.0f;
}

void m3tom4(const float (&m3)[9], const float (&pos)[3], float (&out)[16]) { m3tom4s(m3, pos, 1.0f, out); }

void matrix_identity(float (&out)[16]) {
    for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Quat_multQuat(const float (&a)[4], const float (&b)[4], float (&out)[4]) {
    const float ax = a[0], ay = a[1], az = a[2], aw = a[3];
    const float bx = b[0], by = b[1], bz = b[2], bw = b[3];
    out[3] = aw * bw - ax * bx - ay * by - az * bz;
    out[0] = ax * bw + aw * bx + ay * bz - az * by;
    out[1] = ay * bw + aw * by + az * bx - ax * bz;
    out[2] = az * bw + aw * bz + ax * by - ay * bx;
}

// Quat_multQuat with b's w set to 0 and the vanishing terms left out.
void Quat_multVec(const float (&q)[4], const float (&v)[3], float (&out)[4]) {
    const float qx = q[0], qy = q[1], qz = q[2], qw = q[3];
    const float vx = v[0], vy = v[1], vz = v[2];
    out[3] = -qx * vx - qy * vy - qz * vz;
    out[0] = qw * vx + qy * vz - qz * vy;
    out[1] = qw * vy + qz * vx - qx * vz;
    out[2] = qw * vz + qx * vy - qy * vx;
}

// A q of length 2 would also scale the point by 4, since q enters twice.
void Quat_rotatePoint(const float (&q)[4], const float (&in)[3], float (&out)[3]) {
    float t[4];
    Quat_multVec(q, in, t);
    const float inv[4] = {-q[0], -q[1], -q[2], q[3]};
    float r[4];
    Quat_multQuat(t, inv, r);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

void multiplyByInvertQuaternion(const float (&v)[3], const float (&q)[4], float (&out)[3]) {
    const float inv[4] = {-q[0], -q[1], -q[2], q[3]};
    Quat_rotatePoint(inv, v, out);
}

void Quat_computeW(float (&q)[4]) {
    // Rounding can push t just below zero, where the root would be NaN. With z = 0.6 and x = y =
    // 0, t is 0.64 and w is -0.8; q and -q rotate alike, so fixing the sign loses no rotation.
    const float t = 1.0f - q[0] * q[0] - q[1] * q[1] - q[2] * q[2];
    q[3] = (t < 0.0f) ? 0.0f : -std::sqrt(t);
}

void Quat_normalize(float (&q)[4]) {
    const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (len > 0.0f && len != 1.0f) {
        const float inv = 1.0f / len;
        q[0] *= inv;
        q[1] *= inv;
        q[2] *= inv;
        q[3] *= inv;
    }
}

// For a quarter turn about z (z = w = 0.7071) the first column comes out as (0, 1, 0): x turns
// onto y.
void Quat_toMat3(const float (&q)[4], float (&m)[9]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    m[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    m[1] = 2.0f * x * y + 2.0f * z * w;
    m[2] = 2.0f * x * z - 2.0f * y * w;
    m[3] = 2.0f * x * y - 2.0f * z * w;
    m[4] = 1.0f - 2.0f * x * x - 2.0f * z * z;
    m[5] = 2.0f * y * z + 2.0f * x * w;
    m[6] = 2.0f * x * z + 2.0f * y * w;
    m[7] = 2.0f * y * z - 2.0f * x * w;
    m[8] = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

void Quat_toMat4(const float (&q)[4], const float (&pos)[3], float (&m)[16]) {
    float m3[9];
    Quat_toMat3(q, m3);
    m3tom4(m3, pos, m);
}
