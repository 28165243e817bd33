/*
 * Holds the skinned vertex positions of one model instance, computed from a mesh definition and a
 * posed skeleton. Skinning first turns the joint quaternions into matrices stored in the skeleton,
 * then writes each mesh's positions, which draw submits with the definition's texture coordinates
 * and indices. GenerateLightingInfo derives normals from the current positions, so the bind pose
 * has to be skinned before it runs, and it writes them into the definition's weights. Loops stop
 * at the smaller mesh count of skin and definition, so neither is read past its end.
 */
#include "engine3d/g3modelskin.h"
#include <cstring>
#include <new>
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3skinlayout.h"
#include "engine3d/g3skinvertex.h"
#include "engine3d/math3d.h"
#include "graphics/graph.h"

cG3ModelSkin::cG3ModelSkin(const char* n, const cG3DefModelSkin& defSkin) : cGraphObj(n) {
    if (defSkin.num_meshes <= 0) return;
    using vec3array = float(*)[3];
    positions = new (std::nothrow) vec3array[defSkin.num_meshes];
    numverts = new (std::nothrow) int32_t[defSkin.num_meshes];
    // Both arrays or neither: num_meshes is still 0 here, so after a failure the destructor and
    // every loop find nothing to do.
    if (!positions || !numverts) {
        delete[] positions;
        delete[] numverts;
        positions = nullptr;
        numverts = nullptr;
        return;
    }
    num_meshes = defSkin.num_meshes;
    for (int32_t i = 0; i < num_meshes; ++i) {
        const int32_t nv = defSkin.meshes[i].num_verts;
        positions[i] = nv > 0 ? new (std::nothrow) float[nv][3] : nullptr;
        // A mesh whose positions could not be allocated counts 0 vertices, which makes skinning
        // and drawing pass over it while the other meshes still work.
        numverts[i] = positions[i] ? nv : 0;
        // Defined contents even before the first modifyskin.
        if (positions[i]) std::memset(positions[i], 0, sizeof(float[3]) * size_t(nv));
    }
}

cG3ModelSkin::~cG3ModelSkin() {
    for (int32_t i = 0; i < num_meshes; ++i) delete[] positions[i];
    delete[] positions;
    delete[] numverts;
}

// The joints' 3x3 matrices, once per call rather than a rotation per weight;
// the number of joints usable for skinning.
static uint32_t jointmatrices(cG3ModelSkeleton& skeleton) {
    const uint32_t nj =
        (skeleton.joints && skeleton.jointmats && skeleton.num_joints > 0) ? uint32_t(skeleton.num_joints) : 0;
    // Overwrites the skeleton's scratch matrices, so one skeleton must not be skinned by two
    // threads at once.
    for (uint32_t j = 0; j < nj; ++j) Quat_toMat3(skeleton.joints[j].orient, skeleton.jointmats[j]);
    return nj;
}

void cG3ModelSkin::modifyskin(const cG3DefModelSkin& defSkin, cG3ModelSkeleton& skeleton) {
    const uint32_t nj = jointmatrices(skeleton);
    const int32_t nm = num_meshes < defSkin.num_meshes ? num_meshes : defSkin.num_meshes;
    for (int32_t mi = 0; mi < nm; ++mi) {
        const md5_mesh_t& m = defSkin.meshes[mi];
        const cG3SkinLayout* layout = defSkin.layout(mi);
        // The layout is given no vertex limit, so it is used only when this skin has room for all
        // of the mesh's vertices. Otherwise the slower path runs with the smaller of the two
        // counts.
        if (layout && numverts[mi] >= m.num_verts)
            layout->skin(m, skeleton.joints, skeleton.jointmats, nj, positions[mi]);
        else
            md5skinmeshvertexwise(m, numverts[mi] < m.num_verts ? numverts[mi] : m.num_verts, skeleton.joints,
                                  skeleton.jointmats, nj, positions[mi]);
    }
}

// Same steps as modifyskin but never through a layout; both write the same positions, so the later
// call's result stands.
void cG3ModelSkin::modifyskinvertexwise(const cG3DefModelSkin& defSkin, cG3ModelSkeleton& skeleton) {
    const uint32_t nj = jointmatrices(skeleton);
    const int32_t nm = num_meshes < defSkin.num_meshes ? num_meshes : defSkin.num_meshes;
    for (int32_t mi = 0; mi < nm; ++mi) {
        const md5_mesh_t& m = defSkin.meshes[mi];
        md5skinmeshvertexwise(m, numverts[mi] < m.num_verts ? numverts[mi] : m.num_verts, skeleton.joints,
                              skeleton.jointmats, nj, positions[mi]);
    }
}

// A unit component as int16 scaled by 32767, truncated; NaN (from a broken
// file) becomes 0 instead of an undefined conversion.
static inline int16_t toshort(float c) {
    // The negated test catches NaN as well as values down from -1. NaN then fails the second
    // comparison too and becomes 0, while -2 becomes -1 and is stored as -32767. An in-range 0.5
    // gives 16383.
    if (!(c > -1.f)) c = (c <= -1.f) ? -1.f : 0.f;
    if (c > 1.f) c = 1.f;
    return int16_t(c * 32767.f);
}

void cG3ModelSkin::GenerateLightingInfo(cG3DefModelSkin& defSkin, const cG3DefModelSkeleton& bindSkeleton) {
    const int32_t nm = num_meshes < defSkin.num_meshes ? num_meshes : defSkin.num_meshes;
    const int32_t nj = bindSkeleton.joints ? bindSkeleton.num_joints : 0;
    for (int32_t mi = 0; mi < nm; ++mi) {
        md5_mesh_t& m = defSkin.meshes[mi];
        const float(*P)[3] = positions[mi];
        const int32_t nv = numverts[mi] < m.num_verts ? numverts[mi] : m.num_verts;
        if (nv <= 0 && m.num_weights <= 0) continue;

        float(*vn)[3] = nv > 0 ? new (std::nothrow) float[nv][3] : nullptr;
        float(*wn)[3] = m.num_weights > 0 ? new (std::nothrow) float[m.num_weights][3] : nullptr;
        // On a failed allocation this mesh keeps the normals it had and the next one is tried.
        if ((nv > 0 && !vn) || (m.num_weights > 0 && !wn)) {
            delete[] vn;
            delete[] wn;
            continue;
        }
        for (int32_t v = 0; v < nv; ++v) vn[v][0] = vn[v][1] = vn[v][2] = 0;
        for (int32_t w = 0; w < m.num_weights; ++w) wn[w][0] = wn[w][1] = wn[w][2] = 0;

        // Area-weighted face normals summed per vertex.
        for (int32_t t = 0; t < m.num_tris; ++t) {
            const int32_t* i = m.triangles[t].index;
            // Corners are checked against nv, not num_verts, because both P and vn hold only that
            // many entries.
            if (i[0] < 0 || i[0] >= nv || i[1] < 0 || i[1] >= nv || i[2] < 0 || i[2] >= nv) continue;
            float e1[3] = {P[i[1]][0] - P[i[0]][0], P[i[1]][1] - P[i[0]][1], P[i[1]][2] - P[i[0]][2]};
            float e2[3] = {P[i[2]][0] - P[i[0]][0], P[i[2]][1] - P[i[0]][1], P[i[2]][2] - P[i[0]][2]};
            float n[3];
            // The cross product is as long as twice the triangle's area, so leaving it
            // unnormalized does the weighting. A right triangle with legs 2 and 3 adds a vector of
            // length 6, one with legs 1 and 1 adds length 1, and a degenerate one adds nothing.
            vectorCrossProduct(e1, e2, n);
            for (int k = 0; k < 3; ++k) {
                vn[i[k]][0] += n[0];
                vn[i[k]][1] += n[1];
                vn[i[k]][2] += n[2];
            }
        }
        for (int32_t v = 0; v < nv; ++v) normalize(vn[v]);

        // Into the space of every joint that moves the vertex.
        for (int32_t v = 0; v < nv; ++v) {
            int32_t w0, w1;
            // The weights to visit are w0 up to but not including w1.
            md5weightrange(m, m.vertices[v], w0, w1);
            for (int32_t w = w0; w < w1; ++w) {
                const int32_t j = m.weights[w].joint;
                if (j < 0 || j >= nj) continue;
                float r[3];
                // Undoing the joint's bind rotation leaves a normal that the joint's pose can
                // later rotate back into model space. A normal is a direction, so the joint's
                // position plays no part.
                multiplyByInvertQuaternion(vn[v], bindSkeleton.joints[j].orient, r);
                // Summed rather than assigned, because vertices may share the same weights; the
                // weight ends up with the average direction of them all.
                wn[w][0] += r[0];
                wn[w][1] += r[1];
                wn[w][2] += r[2];
            }
        }
        // Has to wait until every vertex has added its share, since normalizing earlier would
        // distort the sums.
        for (int32_t w = 0; w < m.num_weights; ++w) {
            normalize(wn[w]);
            for (int k = 0; k < 3; ++k) m.weights[w].normal[k] = toshort(wn[w][k]);
        }
        delete[] vn;
        delete[] wn;
    }
}

void cG3ModelSkin::draw(cGraph& graph, const cG3DefModelSkin& defSkin) {
    const int32_t nm = num_meshes < defSkin.num_meshes ? num_meshes : defSkin.num_meshes;
    for (int32_t mi = 0; mi < nm; ++mi) {
        const md5_mesh_t& m = defSkin.meshes[mi];
        // The indices were checked against num_verts; this skin must cover them all.
        if (m.num_tris <= 0 || !m.indices || m.num_verts <= 0 || !positions[mi] || numverts[mi] < m.num_verts) continue;
        // The two strides differ, 20 bytes for texture coordinates and 12 for positions, yet one
        // index picks the same vertex in both arrays.
        graph.drawTri(reinterpret_cast<float(*)[2]>(m.vertices), sizeof(md5_vertex_t), positions[mi], sizeof(float[3]),
                      m.indices, m.num_tris * 3);
    }
}
