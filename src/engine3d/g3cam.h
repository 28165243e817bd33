#pragma once
#include "engine3d/eul3.h"

// Projection parameters and placement of the 3D view. `rotation` is the
// rotation from world into view space (not the camera's own orientation): a
// world direction d is seen along view -Z when R * d = (0, 0, -1).
class cG3Cam {
public:
    float position[3] = {0, 0, 0};  // world space; the orbit view ignores it
    eul3 rotation;
    // Column-major 3x3 that turns view-plane geometry to face the camera;
    // refreshed by getviewmatrix(out) and getviewquat.
    float billboard[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float fovy = 60.0f;  // degrees
    float aspect = 1.0f;
    float zNear = 0.1f;
    float zFar = 100.0f;

    cG3Cam() = default;
    virtual ~cG3Cam() = default;

    void CAM_SetCamera(float aspect_, float fovy_, float zNear_, float zFar_);

    // Follow view: rotation applied after moving `position` to the origin.
    void getviewmatrix(float (&out)[16]);
    // Orbit rotation Rz(rotation.y) * Rx(rotation.x) * Rz(rotation.z); also
    // refreshes the billboard.
    void getviewquat(float (&q)[4]);
    // Billboard = transpose of the rotation matrix of q.
    void setviewquat(const float (&q)[4]);
};

// Standard perspective projection (fovy in degrees), column-major, view looking
// down -Z. out[15] is 0.
void gluPerspective_(float fovy, float aspect, float zNear, float zFar, float (&out)[16]);

// Orbit view around a world point: out = R with translation offset - R * pivot,
// R from cam.getviewquat. With offset (0, 0, -d) the pivot lies d ahead.
void getviewmatrix(cG3Cam& cam, const float (&pivot)[3], const float (&offset)[3], float (&out)[16]);
