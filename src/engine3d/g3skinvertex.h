#pragma once
#include <cstdint>
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3modelskeleton.h"

// Skinning one vertex at a time: the reference that the grouped skinning of
// cG3SkinLayout must reproduce, and its fallback for the vertices it does not
// group. joints and mats cover nj joints; weights naming any other joint, and
// the part of a weight range outside the mesh, add nothing.

// Clips a vertex's weight range to the mesh's weight array ([w0, w1), maybe empty).
inline void md5weightrange(const md5_mesh_t& m, const md5_vertex_t& v, int32_t& w0, int32_t& w1) {
    if (v.count <= 0 || v.start >= m.num_weights) {
        w0 = w1 = 0;
        return;
    }
    w0 = v.start < 0 ? 0 : v.start;
    const int64_t end = int64_t(v.start) + v.count;
    w1 = end > m.num_weights ? m.num_weights : int32_t(end);
    if (w1 < w0) w1 = w0;
}

// The bias-weighted sum of the vertex's weights placed by their joints.
inline void md5skinvertex(const md5_mesh_t& m, const md5_vertex_t& vx, const md5_joint_t* joints,
                          const float (*mats)[9], uint32_t nj, float (&out)[3]) {
    int32_t w0, w1;
    md5weightrange(m, vx, w0, w1);
    float x = 0, y = 0, z = 0;
    for (int32_t w = w0; w < w1; ++w) {
        const md5_weight_t& wt = m.weights[w];
        const uint32_t j = uint32_t(wt.joint);
        if (j >= nj) continue;
        const float* M = mats[j];
        const float* P = joints[j].pos;
        const float b = wt.bias;
        const float px = wt.pos[0], py = wt.pos[1], pz = wt.pos[2];
        x += b * (M[0] * px + M[3] * py + M[6] * pz + P[0]);
        y += b * (M[1] * px + M[4] * py + M[7] * pz + P[1]);
        z += b * (M[2] * px + M[5] * py + M[8] * pz + P[2]);
    }
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// Every vertex of the mesh in order (the first nv), a duplicate copying the
// earlier vertex it names.
inline void md5skinmeshvertexwise(const md5_mesh_t& m, int32_t nv, const md5_joint_t* joints, const float (*mats)[9],
                                  uint32_t nj, float (*out)[3]) {
    for (int32_t v = 0; v < nv; ++v) {
        const md5_vertex_t& vx = m.vertices[v];
        if (uint32_t(vx.dup) < uint32_t(v)) {
            out[v][0] = out[vx.dup][0];
            out[v][1] = out[vx.dup][1];
            out[v][2] = out[vx.dup][2];
            continue;
        }
        md5skinvertex(m, vx, joints, mats, nj, out[v]);
    }
}
