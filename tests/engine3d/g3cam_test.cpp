/*
 * Checks the projection matrix, the view matrices and the view quaternion of the camera, plus the
 * billboard matrix that goes with them. Matrices are column-major, and a view looks along its own
 * -Z with +Y up on screen. Most checks send a known point or direction through the finished matrix
 * and compare where it lands, so they hold the convention and not just the formula. The billboard
 * is read after a getviewmatrix or getviewquat call on the same camera, because it has to match
 * the rotation used there.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine3d/g3cam.h"
#include "engine3d/math3d.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTol = 1e-5f;

// With w = 1 the input is a point and is moved by the translation in m[12..14]; with w = 0 it is a
// direction and only turns.
void apply(const float (&m)[16], const float (&p)[3], float (&out)[3], float w = 1.0f) {
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * w;
}

void expectVec(const float (&v)[3], float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(v[0], x, tol);
    EXPECT_NEAR(v[1], y, tol);
    EXPECT_NEAR(v[2], z, tol);
}

// billboard * rotation part of view must be the identity.
void expectBillboardInverts(const float (&bb)[9], const float (&view)[16]) {
    // Both arrays are column-major with different strides, so row r of bb is bb[k * 3 + r] and
    // column c of view is view[c * 4 + k]. The translation column of view is never touched.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float s = 0;
            for (int k = 0; k < 3; ++k) s += bb[k * 3 + r] * view[c * 4 + k];
            EXPECT_NEAR(s, r == c ? 1.0f : 0.0f, kTol) << r << "," << c;
        }
}

TEST(Camera, PerspectiveMatrix) {
    float m[16];
    for (float& e : m) e = 42;  // every element must be written
    gluPerspective_(90, 1, 1, 3, m);
    for (int i = 0; i < 16; ++i) {
        // With 90 degrees the scale is 1 / tan(45) = 1. Near 1 and far 3 give m[10] = (3 + 1) / (1
        // - 3) = -2 and m[14] = 2 * 3 * 1 / (1 - 3) = -3.
        float expect = 0;
        if (i == 0 || i == 5) expect = 1;
        if (i == 10) expect = -2;
        if (i == 11) expect = -1;
        if (i == 14) expect = -3;
        EXPECT_NEAR(m[i], expect, kTol) << i;
    }
    gluPerspective_(60, 2, 0.1f, 100, m);
    // The angle is the full vertical one, so its half, 30 degrees, enters the tangent: f = 1.732.
    // The aspect of 2 narrows only x, giving 0.866.
    const float f = 1.0f / std::tan(kPi / 6);
    EXPECT_NEAR(m[5], f, 1e-4f);
    EXPECT_NEAR(m[0], f / 2, 1e-4f);
}

TEST(Camera, FollowViewTranslatesAndTurns) {
    cG3Cam cam;
    cam.position[0] = 1;
    cam.position[1] = 2;
    cam.position[2] = 3;
    float v[16];
    cam.getviewmatrix(v);
    // In a column-major 4x4 the diagonal sits at 0, 5 and 10, hence i % 5.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(v[i], (i % 5 == 0) ? 1.0f : 0.0f, kTol) << i;
    EXPECT_FLOAT_EQ(v[12], -1);
    EXPECT_FLOAT_EQ(v[13], -2);
    EXPECT_FLOAT_EQ(v[14], -3);
    EXPECT_FLOAT_EQ(v[15], 1);

    // Tilted by -90 degrees about X: looking along world +Y, world +Z up on screen.
    cam.rotation = eul3(-kPi / 2, 0, 0);
    cam.getviewmatrix(v);
    float d[3];
    const float ahead[3] = {0, 1, 0}, up[3] = {0, 0, 1};
    apply(v, ahead, d, 0);
    expectVec(d, 0, 0, -1);
    apply(v, up, d, 0);
    expectVec(d, 0, 1, 0);
    // The camera's own position maps to the view origin.
    apply(v, cam.position, d);
    expectVec(d, 0, 0, 0);
}

TEST(Camera, FightCameraLooksDown25DegreesAndBillboardInverts) {
    cG3Cam cam;
    cam.CAM_SetCamera(960.0f / 640.0f, 28.647888f, 0.1f, 500);
    cam.rotation = eul3(-1.1344640f, 0, 0);
    float v[16];
    cam.getviewmatrix(v);
    // An unrotated camera looks straight down world -Z and -90 degrees about X brings it level, so
    // the -65 degrees used here stop 90 - 65 = 25 degrees below the horizon.
    const float a = 25.0f * kPi / 180.0f;
    const float dir[3] = {0, std::cos(a), -std::sin(a)};
    float d[3];
    apply(v, dir, d, 0);
    expectVec(d, 0, 0, -1);

    // The billboard is the +65 degree turn about X.
    float expect[9];
    eul3(1.1344640f, 0, 0).toMat3(expect);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(cam.billboard[i], expect[i], kTol) << i;
    expectBillboardInverts(cam.billboard, v);
}

TEST(Camera, OrbitQuaternionComposition) {
    const float th = 0.7f;
    float expect[4], q[4];
    eul3(0, 0, th).toQuat(expect);
    // With no tilt, rotation.y and rotation.z turn about the same axis, so either one alone must
    // give the plain Z turn.
    for (const eul3& r : {eul3(0, 0, th), eul3(0, th, 0)}) {
        cG3Cam cam;
        cam.rotation = r;
        cam.getviewquat(q);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], expect[i], kTol) << i;
    }

    // General angles: Rz(y) * Rx(x) * Rz(z), and the billboard undoes it.
    cG3Cam cam;
    cam.rotation = eul3(-1.0471976f, 0.4f, 1.3f);
    cam.getviewquat(q);
    float qy[4], qx[4], qz[4], t[4], want[4];
    eul3(0, 0, 0.4f).toQuat(qy);
    eul3(-1.0471976f, 0, 0).toQuat(qx);
    eul3(0, 0, 1.3f).toQuat(qz);
    // The rightmost factor acts first: the world turns about Z, is tilted about X, then rolls
    // about the line of sight.
    Quat_multQuat(qy, qx, t);
    Quat_multQuat(t, qz, want);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], want[i], kTol) << i;
    float m[16];
    const float none[3] = {0, 0, 0};
    Quat_toMat4(q, none, m);
    expectBillboardInverts(cam.billboard, m);
}

TEST(Camera, OrbitViewPutsPivotStraightAhead) {
    cG3Cam cam;
    cam.CAM_SetCamera(1.5f, 60, 0.1f, 100);
    cam.rotation = eul3(-1.0471976f, 0, 2.0f);
    const float pivot[3] = {0, 0, 0.9f};
    const float offset[3] = {0, 0, -3.25f};
    float v[16];
    // The pivot must land exactly on the offset in view space, so the offset's -3.25 is the
    // viewing distance.
    getviewmatrix(cam, pivot, offset, v);
    float d[3];
    apply(v, pivot, d);
    expectVec(d, 0, 0, -3.25f);
    EXPECT_FLOAT_EQ(v[15], 1);
    EXPECT_FLOAT_EQ(v[3], 0);
    // The world's up axis shows upwards on screen, leaning 30 degrees toward
    // the viewer, whatever the turn about it.
    const float up[3] = {0, 0, 1};
    apply(v, up, d, 0);
    // The Z turn of 2.0 leaves the up axis alone; the -60 degree tilt then takes (0, 0, 1) to (0,
    // sin 60, cos 60) = (0, 0.866, 0.5).
    expectVec(d, 0, std::sin(kPi / 3), 0.5f);
}

}  // namespace
