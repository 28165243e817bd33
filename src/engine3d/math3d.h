#pragma once
// Math kit of the 3D engine: free functions over plain float arrays.
//
// Conventions used everywhere in the game:
//  - right-handed, +Z up; the ground is the XY plane (also the physics plane);
//  - vectors are float[3] (x, y, z); quaternions float[4] (x, y, z, w), Hamilton
//    products, rotating p by q is the vector part of q * (p, 0) * conj(q);
//  - 4x4 matrices are float[16], column-major (row r, column c at c*4 + r),
//    translation in 12..14; points are column vectors, so in A*B, B applies first;
//  - 3x3 matrices are float[9], column-major (row r, column c at c*3 + r);
//  - angles are radians.
// Every function writes a caller-supplied output and keeps no state. Outputs may
// alias inputs unless noted otherwise.

// ---- angles -------------------------------------------------------------------

// Half a turn, in radians, as a float.
constexpr float kPi = 3.14159265f;
// Radians in one degree (pi / 180): what the few angles given in degrees
// (the camera's field of view, the AI's waypoint turns, an item's spin) are
// multiplied by.
constexpr float kRadiansPerDegree = 0.017453292f;

// ---- vectors ----------------------------------------------------------------

// out = a x b.
void vectorCrossProduct(const float (&a)[3], const float (&b)[3], float (&out)[3]);
// Scales v to unit length; a vector of squared length exactly 0 is left alone.
void normalize(float (&v)[3]);
// True when a and b differ by more than 1e-5 (strictly).
bool fdif(float a, float b);

// ---- matrices ---------------------------------------------------------------

// out = a * b (b applies first). Safe when out aliases a or b.
void matrix_multiply(const float (&a)[16], const float (&b)[16], float (&out)[16]);
// Rotation part from a 3x3, translation pos, bottom row 0, 0, 0, 1.
void m3tom4(const float (&m3)[9], const float (&pos)[3], float (&out)[16]);
// As m3tom4 with the 3x3 part scaled uniformly by s (translation unscaled).
void m3tom4s(const float (&m3)[9], const float (&pos)[3], float s, float (&out)[16]);
// 4x4 identity.
void matrix_identity(float (&out)[16]);

// ---- quaternions ------------------------------------------------------------

// out = a * b (Hamilton product).
void Quat_multQuat(const float (&a)[4], const float (&b)[4], float (&out)[4]);
// out = q * (v, 0).
void Quat_multVec(const float (&q)[4], const float (&v)[3], float (&out)[4]);
// out = in rotated by q (q taken as unit length, not normalized here).
void Quat_rotatePoint(const float (&q)[4], const float (&in)[3], float (&out)[3]);
// out = v rotated by conj(q), the inverse rotation. Note: vector first.
void multiplyByInvertQuaternion(const float (&v)[3], const float (&q)[4], float (&out)[3]);
// Completes w from x, y, z: w = -sqrt(1 - x^2 - y^2 - z^2), or 0 when negative.
void Quat_computeW(float (&q)[4]);
// Divides q by its length when that is > 0 and not exactly 1.
void Quat_normalize(float (&q)[4]);
// Rotation matrix of q (column-major 3x3).
void Quat_toMat3(const float (&q)[4], float (&m)[9]);
// Rotation of q in the upper 3x3, translation pos, bottom row 0, 0, 0, 1.
void Quat_toMat4(const float (&q)[4], const float (&pos)[3], float (&m)[16]);
