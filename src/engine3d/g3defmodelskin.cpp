/*
 * Owns the meshes that the posed skins read, and prepares them for skinning and drawing. Loading
 * fills the arrays allocated here, buildindices narrows the triangles to 16 bits, and optimize
 * then marks vertices with matching weights and builds one layout per mesh. The layouts depend on
 * the dup marks and on the mesh arrays, so optimize has to follow any change to either vertices or
 * weights.
 */
#include "engine3d/g3defmodelskin.h"
#include <cstring>
#include <new>
#include "engine3d/g3skinlayout.h"
#include "engine3d/math3d.h"

cG3DefModelSkin::~cG3DefModelSkin() { freemeshes(); }

void cG3DefModelSkin::freemesh(md5_mesh_t& m) {
    delete[] m.vertices;
    delete[] m.triangles;
    delete[] m.weights;
    delete[] m.indices;
    // Null pointers and zero counts keep the mesh valid as an empty one, so freeing it again does
    // nothing.
    std::memset(&m, 0, sizeof m);
}

void cG3DefModelSkin::freemeshes() {
    delete[] layouts_;
    layouts_ = nullptr;
    // Needs the old num_meshes, so the count is cleared last.
    for (int32_t i = 0; i < num_meshes; ++i) freemesh(meshes[i]);
    delete[] meshes;
    meshes = nullptr;
    num_meshes = 0;
}

bool cG3DefModelSkin::allocmeshes(int32_t n) {
    freemeshes();
    if (n <= 0) return true;
    meshes = new (std::nothrow) md5_mesh_t[n];
    if (!meshes) return false;
    // Zeroed records let freemesh run on meshes that were never filled.
    std::memset(meshes, 0, sizeof(md5_mesh_t) * size_t(n));
    num_meshes = n;
    return true;
}

void cG3DefModelSkin::buildindices(md5_mesh_t& m) {
    delete[] m.indices;
    m.indices = nullptr;
    if (m.num_tris <= 0) return;
    m.indices = new (std::nothrow) uint16_t[size_t(m.num_tris) * 3];
    if (!m.indices) {
        // Without indices the mesh cannot be drawn; say so through the count.
        m.num_tris = 0;
        // The triangles go too, keeping the count equal to the array's length.
        delete[] m.triangles;
        m.triangles = nullptr;
        return;
    }
    // With 4 vertices the triangle (1, 2, 4) is stored as (0, 0, 0), since 4 is out of range;
    // keeping the slot leaves triangle t at indices t * 3.
    const int32_t limit = m.num_verts < kMaxVerts ? m.num_verts : kMaxVerts;
    for (int32_t t = 0; t < m.num_tris; ++t) {
        const int32_t* v = m.triangles[t].index;
        bool ok = v[0] >= 0 && v[0] < limit && v[1] >= 0 && v[1] < limit && v[2] >= 0 && v[2] < limit;
        for (int k = 0; k < 3; ++k) m.indices[t * 3 + k] = ok ? uint16_t(v[k]) : 0;
    }
}

static bool sameweight(const md5_weight_t& a, const md5_weight_t& b) {
    return a.joint == b.joint && !fdif(a.bias, b.bias) && !fdif(a.pos[0], b.pos[0]) && !fdif(a.pos[1], b.pos[1]) &&
           !fdif(a.pos[2], b.pos[2]);
}

// Vertex i may copy vertex k's skinned position when both carry the same weights:
// the very same ones, equal ones in the same order, or (up to four) equal ones in
// any order.
static bool sameweights(const md5_mesh_t& m, const md5_vertex_t& vi, const md5_vertex_t& vk) {
    const int32_t n = vi.count;
    if (n != vk.count) return false;
    // Equal start and count name the same weights, so nothing needs comparing; two vertices
    // without weights also match.
    if (vi.start == vk.start || n <= 0) return true;
    if (!cG3DefModelSkin::weightsinrange(m, vi) || !cG3DefModelSkin::weightsinrange(m, vk)) return false;
    const md5_weight_t* wi = m.weights + vi.start;
    const md5_weight_t* wk = m.weights + vk.start;
    bool inorder = true;
    for (int32_t t = 0; t < n && inorder; ++t) inorder = sameweight(wi[t], wk[t]);
    if (inorder) return true;
    if (n > 4) return false;
    // Each weight of vk can be matched once. Without this, weights A, A, B would match A, B, B.
    bool taken[4] = {false, false, false, false};
    for (int32_t t = 0; t < n; ++t) {
        int32_t found = -1;
        for (int32_t c = 0; c < n && found < 0; ++c)
            if (!taken[c] && sameweight(wi[t], wk[c])) found = c;
        if (found < 0) return false;
        taken[found] = true;
    }
    return true;
}

void cG3DefModelSkin::optimize() {
    for (int32_t mi = 0; mi < num_meshes; ++mi) {
        md5_mesh_t& m = meshes[mi];
        for (int32_t i = 0; i < m.num_verts; ++i) {
            md5_vertex_t& vi = m.vertices[i];
            vi.dup = -1;
            for (int32_t k = 0; k < i; ++k) {
                const md5_vertex_t& vk = m.vertices[k];
                // Only a vertex that is not itself a duplicate can be a source, so dup never forms
                // chains. If vertices 0, 3 and 7 match, both 3 and 7 get 0. Sources also precede
                // their copies, so a pass in rising order finds the source done.
                if (vk.dup != -1) continue;
                if (sameweights(m, vi, vk)) {
                    vi.dup = k;
                    break;
                }
            }
        }
    }
    // Without layouts (no memory) skinning goes vertex by vertex.
    delete[] layouts_;
    // Built only after every dup is final.
    layouts_ = num_meshes > 0 ? new (std::nothrow) cG3SkinLayout[size_t(num_meshes)] : nullptr;
    if (layouts_)
        for (int32_t mi = 0; mi < num_meshes; ++mi) layouts_[mi].build(meshes[mi]);
}

const cG3SkinLayout* cG3DefModelSkin::layout(int32_t mesh) const {
    if (!layouts_ || mesh < 0 || mesh >= num_meshes) return nullptr;
    // A null result is a normal answer: modifyskin then skins that mesh vertex by vertex.
    return layouts_[mesh].fits(meshes[mesh]) ? &layouts_[mesh] : nullptr;
}
