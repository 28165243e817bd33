#pragma once
#include <cstdint>
#include <vector>
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3modelskeleton.h"

// One mesh's vertices rearranged for skinning that compilers vectorise. The
// vertices that compute their own position are grouped by the joints of their
// weights (in weight order), so within a group every vertex uses the same
// joint matrices. A group stores its weights slot by slot as structure of
// arrays (biases, then x, y, z of the positions), so each slot is one loop
// over the group's lanes with that joint's matrix broadcast. A group is padded
// to whole vectors (kLanes) with copies of its last vertex, which write the
// same result to the same place, so no scalar remainder runs.
//
// The layout is a snapshot of the mesh as it was when built (weights copied,
// dup fields read): build it again after changing the mesh. skin() gives the
// same positions as skinning vertex by vertex, in the same order of
// arithmetic (md5skinvertex), and falls back to that for what it does not group: vertices
// with no weight in range or more than kMaxSlots, and groups naming a joint
// that the skeleton being skinned lacks.
class cG3SkinLayout {
public:
    // One SSE or NEON vector. Padding to wider vectors would suit AVX, but
    // the fighter's groups are small (about 15 vertices), and padding them to
    // 8 costs more than the wider vector gains.
    static constexpr int32_t kLanes = 4;
    // The most vertices in a group (more with the same joints form another):
    // the group's sums are kept on the stack.
    static constexpr int32_t kMaxGroup = 64;
    // The most weights per vertex that are grouped.
    static constexpr int32_t kMaxSlots = 4;

    // Builds from the mesh's vertices, weights and dup fields. False (and an
    // empty layout that fits no mesh) when the memory cannot be had.
    bool build(const md5_mesh_t& m);
    // Whether it was built from this very mesh (arrays and counts).
    bool fits(const md5_mesh_t& m) const;
    // Positions of all num_verts vertices of m into out, from joints and mats
    // (nj of each). m must fit.
    void skin(const md5_mesh_t& m, const md5_joint_t* joints, const float (*mats)[9], uint32_t nj,
              float (*out)[3]) const;

    int32_t groupcount() const { return int32_t(groups_.size()); }
    // Vertices in groups, plus padding.
    int32_t lanecount() const { return int32_t(targets_.size()); }

private:
    struct Group {
        int32_t slots;   // weights per vertex, 1 ... kMaxSlots
        int32_t joints;  // first of its slots' joints in joints_
        int32_t lanes;   // members and padding, a multiple of kLanes
        int32_t first;   // first lane in targets_
        size_t data;     // first float in data_
    };
    struct Dup {
        int32_t v, of;  // of < v
    };
    void clear();
    void place(const md5_mesh_t& m, const std::vector<int32_t>& members, Group& g);

    const md5_vertex_t* vertices_ = nullptr;
    const md5_weight_t* weights_ = nullptr;
    int32_t num_verts_ = -1, num_weights_ = -1;
    std::vector<Group> groups_;
    std::vector<int32_t> joints_;
    std::vector<float> data_;        // per group, per slot: bias, x, y, z rows of its lanes
    std::vector<int32_t> targets_;   // per group, the vertex of each lane
    std::vector<int32_t> loose_;     // skinned vertex by vertex
    std::vector<Dup> dups_;          // in vertex order, so a copy of a copy is final
};
