/*
 * Builds the column-major projection and view matrices of the 3D view. Both view builders go
 * through viewfromquat, which moves a chosen point to the origin, rotates, then shifts. Each also
 * refreshes the camera's billboard on the way, so the view matrix has to be fetched before the
 * billboard is used.
 */
#include "engine3d/g3cam.h"
#include <cmath>
#include "engine3d/math3d.h"

void cG3Cam::CAM_SetCamera(float aspect_, float fovy_, float zNear_, float zFar_) {
    aspect = aspect_;
    fovy = fovy_;
    zNear = zNear_;
    zFar = zFar_;
}

void gluPerspective_(float fovy, float aspect, float zNear, float zFar, float (&out)[16]) {
    const float half = fovy * kRadiansPerDegree * 0.5f;
    const float f = static_cast<float>(1.0 / std::tan(static_cast<double>(half)));
    for (float& e : out) e = 0.0f;
    out[0] = f / aspect;
    out[5] = f;
    // After the divide by w = -z, view z = -zNear lands at depth -1 and z = -zFar at +1; equal
    // planes would divide by zero.
    out[10] = (zFar + zNear) / (zNear - zFar);
    out[11] = -1.0f;
    out[14] = 2.0f * zFar * zNear / (zNear - zFar);
}

// out = rotation q with translation t - R * p.
static void viewfromquat(const float (&q)[4], const float (&p)[3], const float (&t)[3], float (&out)[16]) {
    float r[9];
    Quat_toMat3(q, r);
    float rp[3];
    // r is column-major, so one row's elements lie three apart.
    for (int row = 0; row < 3; ++row) rp[row] = r[row] * p[0] + r[3 + row] * p[1] + r[6 + row] * p[2];
    const float tr[3] = {t[0] - rp[0], t[1] - rp[1], t[2] - rp[2]};
    m3tom4(r, tr, out);
}

void cG3Cam::getviewmatrix(float (&out)[16]) {
    // The inverse of the view rotation while at most one angle is non-zero,
    // which holds for the fight camera.
    eul3(-rotation.x, -rotation.y, -rotation.z).toMat3(billboard);
    float q[4];
    rotation.toQuat(q);
    const float zero[3] = {0, 0, 0};
    viewfromquat(q, position, zero, out);
}

void cG3Cam::getviewquat(float (&q)[4]) {
    float qy[4], qx[4], qz[4], t[4];
    // The right-hand factor acts first: world points turn by rotation.z about Z, tilt by
    // rotation.x, then roll by rotation.y, which is why y is passed as a Z angle.
    eul3(0, 0, rotation.y).toQuat(qy);
    eul3(rotation.x, 0, 0).toQuat(qx);
    eul3(0, 0, rotation.z).toQuat(qz);
    Quat_multQuat(qy, qx, t);
    Quat_multQuat(t, qz, q);
    setviewquat(q);
}

void cG3Cam::setviewquat(const float (&q)[4]) {
    float m[9];
    Quat_toMat3(q, m);
    // Swapping row and column transposes m, which for a rotation is its inverse.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) billboard[c * 3 + r] = m[r * 3 + c];
}

void getviewmatrix(cG3Cam& cam, const float (&pivot)[3], const float (&offset)[3], float (&out)[16]) {
    float q[4];
    cam.getviewquat(q);
    viewfromquat(q, pivot, offset, out);
}
