/*
 * Turns Euler angles into a unit quaternion and expands that into a 3x3 or 4x4 matrix, so both
 * matrix forms share one rotation formula.
 */
#include "engine3d/eul3.h"
#include <cmath>
#include "engine3d/math3d.h"

void eul3::toQuat(float (&q)[4]) const {
    // Half angles are taken in float, their trigonometry in double.
    const double hx = x * 0.5f, hy = y * 0.5f, hz = z * 0.5f;
    const float cx = static_cast<float>(std::cos(hx)), sx = static_cast<float>(std::sin(hx));
    const float cy = static_cast<float>(std::cos(hy)), sy = static_cast<float>(std::sin(hy));
    const float cz = static_cast<float>(std::cos(hz)), sz = static_cast<float>(std::sin(hz));
    // The product qz * qy * qx written out. With y = z = 0 it leaves (sx, 0, 0, cx), a plain turn
    // about X.
    q[0] = sx * cy * cz - cx * sy * sz;
    q[1] = cx * sy * cz + sx * cy * sz;
    q[2] = cx * cy * sz - sx * sy * cz;
    q[3] = cx * cy * cz + sx * sy * sz;
    Quat_normalize(q);
}

void eul3::toMat3(float (&m)[9]) const {
    float q[4];
    toQuat(q);
    Quat_toMat3(q, m);
}

void eul3::toMat4(float (&m)[16], const float (&pos)[3]) const {
    float q[4];
    toQuat(q);
    Quat_toMat4(q, pos, m);
}
