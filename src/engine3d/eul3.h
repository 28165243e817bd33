#pragma once

// Euler angles in radians. The composite rotation applies X first, then Y,
// then Z: R = Rz(z) * Ry(y) * Rx(x).
struct eul3 {
    float x = 0.0f;  // about X
    float y = 0.0f;  // about Y
    float z = 0.0f;  // about Z (the heading of ground-bound objects)

    eul3() = default;
    eul3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // The rotation as a normalized quaternion (x, y, z, w).
    void toQuat(float (&q)[4]) const;
    // Its rotation matrix, column-major 3x3.
    void toMat3(float (&m)[9]) const;
    // Model matrix: this rotation, placed at pos.
    void toMat4(float (&m)[16], const float (&pos)[3]) const;
};
