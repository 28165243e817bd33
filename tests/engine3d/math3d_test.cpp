/*
 * Checks the engine's rotation, matrix, vector and quaternion helpers against small results that
 * can be worked out by hand. Local helpers apply a matrix to a point, so conversions and products
 * are judged by where a point ends up as well as by their cells. Matrices are column-major,
 * quaternions are stored x, y, z, w, and angles are in radians. The tests share constants and
 * helpers but no state, so they can run in any order.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine3d/eul3.h"
#include "engine3d/math3d.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// An absolute margin, needed even for right angles: the float kPi / 2 is not exactly a quarter
// turn, so its cosine comes out about 4e-8 away from 0.
constexpr float kTol = 1e-5f;

void expectVec(const float (&v)[3], float x, float y, float z, float tol = kTol) {
    EXPECT_NEAR(v[0], x, tol);
    EXPECT_NEAR(v[1], y, tol);
    EXPECT_NEAR(v[2], z, tol);
}

// p' = M * p for a column-major 3x3.
void mat3Apply(const float (&m)[9], const float (&p)[3], float (&out)[3]) {
    // out is written while p is still being read, so the two must be different arrays.
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[3 + r] * p[1] + m[6 + r] * p[2];
}

// p' = M * (p, 1) for a column-major 4x4.
void mat4Apply(const float (&m)[16], const float (&p)[3], float (&out)[3]) {
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

TEST(Eul3, ZeroIsIdentity) {
    float q[4];
    eul3().toQuat(q);
    EXPECT_FLOAT_EQ(q[0], 0);
    EXPECT_FLOAT_EQ(q[1], 0);
    EXPECT_FLOAT_EQ(q[2], 0);
    EXPECT_FLOAT_EQ(q[3], 1);
    float m[9];
    eul3().toMat3(m);
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(m[i], (i % 4 == 0) ? 1.0f : 0.0f) << i;
}

// Each case is checked through the quaternion and through the matrix, so the
// matrix formula and the rotation convention are held to the same answer.
TEST(Eul3, RotatesPointsXThenYThenZ) {
    struct Case {
        eul3 e;
        float in[3];
        float out[3];
    };
    const Case cases[] = {
        {{0, 0, kPi / 2}, {1, 0, 0}, {0, 1, 0}},  // counter-clockwise seen from above
        {{kPi / 2, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, kPi / 2, 0}, {0, 0, 1}, {1, 0, 0}},
        {{kPi / 2, 0, kPi / 2}, {0, 1, 0}, {0, 0, 1}},  // X first; Z leaves it there
        {{kPi / 2, 0, kPi / 2}, {1, 0, 0}, {0, 1, 0}},
        {{kPi / 2, kPi / 2, 0}, {0, 1, 0}, {1, 0, 0}},  // X to +Z, then Y to +X
    };
    for (const Case& c : cases) {
        float q[4], viaQuat[3], m[9], viaMat[3];
        c.e.toQuat(q);
        Quat_rotatePoint(q, c.in, viaQuat);
        c.e.toMat3(m);
        mat3Apply(m, c.in, viaMat);
        SCOPED_TRACE(testing::Message() << "eul3(" << c.e.x << ", " << c.e.y << ", " << c.e.z << ")");
        expectVec(viaQuat, c.out[0], c.out[1], c.out[2]);
        expectVec(viaMat, c.out[0], c.out[1], c.out[2]);
    }
}

TEST(Eul3, QuaternionIsProductZYX) {
    const eul3 angles[] = {{0.3f, -1.2f, 2.5f}, {-2.9f, 0.7f, 0.1f}, {1.0f, 1.0f, -1.0f}};
    for (const eul3& e : angles) {
        float qx[4], qy[4], qz[4], t[4], expect[4], q[4];
        eul3(e.x, 0, 0).toQuat(qx);
        eul3(0, e.y, 0).toQuat(qy);
        eul3(0, 0, e.z).toQuat(qz);
        // The right factor acts first, so qz * qy * qx turns about X, then Y, then Z.
        Quat_multQuat(qz, qy, t);
        Quat_multQuat(t, qx, expect);
        e.toQuat(q);
        // q and -q are the same rotation, but this compares components, so toQuat must also agree
        // with the product in sign.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], expect[i], kTol) << i;
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, kTol);
    }
}

TEST(Eul3, ToMat4PlacesObject) {
    const float pos[3] = {1, 2, 3};
    float m[16];
    eul3(0, 0, kPi / 2).toMat4(m, pos);
    EXPECT_FLOAT_EQ(m[12], 1);
    EXPECT_FLOAT_EQ(m[13], 2);
    EXPECT_FLOAT_EQ(m[14], 3);
    EXPECT_FLOAT_EQ(m[15], 1);
    EXPECT_FLOAT_EQ(m[3], 0);
    EXPECT_FLOAT_EQ(m[7], 0);
    EXPECT_FLOAT_EQ(m[11], 0);
    const float p[3] = {1, 0, 0};
    float out[3];
    mat4Apply(m, p, out);
    expectVec(out, 1, 3, 3);
}

TEST(Matrix, MultiplyAppliesRightOperandFirst) {
    float t[16], r[16], tr[16];
    const float move[3] = {10, 0, 0};
    const float none[3] = {0, 0, 0};
    eul3().toMat4(t, move);
    eul3(0, 0, kPi / 2).toMat4(r, none);
    // The reverse order would move the point to (11, 0, 0) and then turn it to (0, 11, 0), so the
    // expected value tells the two orders apart.
    matrix_multiply(t, r, tr);
    const float p[3] = {1, 0, 0};
    float out[3];
    mat4Apply(tr, p, out);
    expectVec(out, 10, 1, 0);  // rotated to (0, 1, 0), then moved

    // Writing over an operand gives the same product.
    float alias[16];
    for (int i = 0; i < 16; ++i) alias[i] = t[i];
    // The result overwrites its own left operand, so a cell stored before its old value was last
    // read would spoil later sums.
    matrix_multiply(alias, r, alias);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(alias[i], tr[i]) << i;
}

TEST(Matrix, M3ToM4ScalesRotationOnly) {
    const float m3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const float pos[3] = {-1, -2, -3};
    float a[16], s[16];
    m3tom4(m3, pos, a);
    m3tom4s(m3, pos, 2.0f, s);
    const float expectA[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, -1, -2, -3, 1};
    // The nine rotation cells double, while the position and the final 1 keep their values.
    const float expectS[16] = {2, 4, 6, 0, 8, 10, 12, 0, 14, 16, 18, 0, -1, -2, -3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(a[i], expectA[i]) << i;
        EXPECT_FLOAT_EQ(s[i], expectS[i]) << i;
    }
}

TEST(Vector, CrossNormalizeFdif) {
    const float x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    float z[3];
    vectorCrossProduct(x, y, z);
    expectVec(z, 0, 0, 1, 0);
    vectorCrossProduct(y, x, z);
    expectVec(z, 0, 0, -1, 0);

    float v[3] = {3, 0, 4};
    normalize(v);
    expectVec(v, 0.6f, 0, 0.8f);
    float zero[3] = {0, 0, 0};
    normalize(zero);  // must not turn into NaN
    expectVec(zero, 0, 0, 0, 0);

    struct Case {
        float a, b;
        bool differ;
    };
    // The cases bracket the threshold: a gap of 0.000005 counts as equal and 0.00002 as different,
    // in either order of the arguments. The pair -5 and 5 differs in sign alone, so comparing
    // magnitudes would miss it.
    const Case cases[] = {{1, 1, false},       {1, 1.000005f, false},  {1, 1.00002f, true},
                          {1.00002f, 1, true}, {0, -0.000001f, false}, {-5, 5, true}};
    for (const Case& c : cases) EXPECT_EQ(fdif(c.a, c.b), c.differ) << c.a << " vs " << c.b;
}

TEST(Quaternion, HamiltonProductAndInverseRotation) {
    const float i[4] = {1, 0, 0, 0}, j[4] = {0, 1, 0, 0};
    float k[4];
    Quat_multQuat(i, j, k);  // i * j = k
    EXPECT_FLOAT_EQ(k[0], 0);
    EXPECT_FLOAT_EQ(k[1], 0);
    EXPECT_FLOAT_EQ(k[2], 1);
    EXPECT_FLOAT_EQ(k[3], 0);
    Quat_multQuat(j, i, k);  // j * i = -k
    EXPECT_FLOAT_EQ(k[2], -1);

    float q[4];
    eul3(0.4f, -0.9f, 2.2f).toQuat(q);
    const float p[3] = {0.5f, -2, 3};
    float r[3], back[3];
    Quat_rotatePoint(q, p, r);
    EXPECT_NEAR(std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]), std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]),
                1e-4f);
    multiplyByInvertQuaternion(r, q, back);
    expectVec(back, p[0], p[1], p[2], 1e-4f);

    float v[4];
    const float vec[3] = {1, 2, 3};
    Quat_multVec(q, vec, v);
    // Quat_multVec must equal the product with the vector taken as a quaternion of w 0. That is
    // only half of a rotation, so v has four components and is not the rotated point.
    const float asQuat[4] = {1, 2, 3, 0};
    float w[4];
    Quat_multQuat(q, asQuat, w);
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(v[n], w[n], kTol) << n;
}

TEST(Quaternion, ComputeWAndNormalize) {
    // The old w of 7 must have no effect: w is rebuilt from x, y and z so that the length becomes
    // 1.
    float a[4] = {0, 0, 0, 7};
    Quat_computeW(a);
    EXPECT_FLOAT_EQ(a[3], -1);  // the negative root
    // 0.64 + 0.64 exceeds 1, which leaves 1 - 1.28 = -0.28 under the root; without the clamp w
    // would be NaN.
    float b[4] = {0.8f, 0.8f, 0, 7};
    Quat_computeW(b);
    EXPECT_FLOAT_EQ(b[3], 0);  // clamped
    float c[4] = {0.6f, 0, 0, 7};
    Quat_computeW(c);
    EXPECT_NEAR(c[3], -0.8f, kTol);

    float zero[4] = {0, 0, 0, 0};
    // Dividing by a length of 0 would give NaN, so a zero quaternion has to come back unchanged.
    Quat_normalize(zero);
    for (float e : zero) EXPECT_EQ(e, 0.0f);
    float big[4] = {0, 0, 3, 4};
    Quat_normalize(big);
    EXPECT_FLOAT_EQ(big[2], 0.6f);
    EXPECT_FLOAT_EQ(big[3], 0.8f);
}

}  // namespace
