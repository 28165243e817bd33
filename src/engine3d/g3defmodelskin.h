#pragma once
#include <cstddef>
#include <cstdint>
#include "core/graphobj.h"

class cG3DefModelSkeleton;
class cG3SkinLayout;

// One vertex: texture coordinates first, so an array of vertices doubles as the
// texcoord array of the draw call (stride 20 bytes).
struct md5_vertex_t {
    float st[2];
    int32_t start;  // first weight
    int32_t count;  // number of weights
    int32_t dup;    // earlier vertex of the same mesh with the same weights, or -1
};
static_assert(sizeof(md5_vertex_t) == 20, "vertex records are the 20-byte texcoord stride");

struct md5_weight_t {
    int32_t joint;
    float bias;
    float pos[3];       // in the joint's space
    int16_t normal[3];  // in the joint's space, scaled by 32767 (GenerateLightingInfo)
};

// Stored in reverse of the file's order.
struct md5_triangle_t {
    int32_t index[3];
};

// Every count equals the length of its array (0 when the array is absent).
struct md5_mesh_t {
    int32_t num_verts;
    int32_t num_tris;
    int32_t num_weights;
    md5_vertex_t* vertices;
    md5_triangle_t* triangles;
    md5_weight_t* weights;
    uint16_t* indices;  // num_tris * 3, the triangles narrowed to 16 bits
};

// The meshes of an MD5 mesh file, shared by every fighter.
class cG3DefModelSkin : public cGraphObj {
public:
    // 16-bit indices address at most this many vertices per mesh.
    static constexpr int32_t kMaxVerts = 65536;

    md5_mesh_t* meshes = nullptr;
    int32_t num_meshes = 0;

    cG3DefModelSkin() = default;
    explicit cG3DefModelSkin(const char* n) : cGraphObj(n) {}

    // Frees any previous meshes and allocates n zeroed ones; n <= 0 allocates
    // nothing. False when the memory cannot be had.
    bool allocmeshes(int32_t n);

    // Fills every vertex's dup: the first earlier, non-duplicate vertex with the
    // same weights (see the matching rules in the source); then builds each
    // mesh's skinning layout from the result. Call it again after changing a
    // mesh's vertices or weights.
    void optimize();

    // The skinning layout that optimize built for this mesh, or null when there
    // is none or the mesh's arrays have been replaced since.
    const cG3SkinLayout* layout(int32_t mesh) const;

    // Builds a mesh's index array from its triangles. Triangles naming a vertex
    // the mesh does not have (or one past the 16-bit range) become degenerate
    // (0, 0, 0) so that drawing never reads past the position array.
    static void buildindices(md5_mesh_t& m);

    // Whether vertex v's weight range lies inside the weight array.
    static bool weightsinrange(const md5_mesh_t& m, const md5_vertex_t& v) {
        return v.count > 0 && v.start >= 0 && v.start <= m.num_weights - v.count;
    }

    static void freemesh(md5_mesh_t& m);

protected:
    ~cG3DefModelSkin() override;
    void freemeshes();

private:
    cG3SkinLayout* layouts_ = nullptr;  // num_meshes, from optimize
};

// Reads MD5 mesh text held in memory (the file reader's back end). name is used
// in the messages only. Returns true (errors are reported, not returned); the
// objects keep what was read.
bool md5ReadModelText(const char* name, const char* data, size_t size, cG3DefModelSkeleton& skeleton,
                      cG3DefModelSkin& skin);
