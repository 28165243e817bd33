#pragma once
#include <cstdint>
#include <vector>
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3modelskeleton.h"

// One mesh's vertices rearranged for skinning that compilers vectorise. The
// vertices that compute their own position are grouped by the joints of their
// weights (in weight order), so within a group every vertex uses the same
// joint matrices. A group is cut into blocks of kLanes vertices, and a block
// is skinned straight in the order of the output floats (x, y, z of its first
// vertex, then of the next): each weight value is stored once per output
// float, and each joint's coefficients are repeated in the same pattern, so a
// block is a plain loop over 3 * kLanes floats with no transposing.
//
// Where a group's vertices follow one another in the mesh (a run of at least
// kLanes), its blocks cover the run and are stored straight into the output;
// a run that does not fill whole blocks ends with a block that overlaps the
// one before and writes the same values again. The group's other vertices
// (shorter runs) share blocks that are padded with copies of their last
// vertex and written back vertex by vertex.
//
// The layout is a snapshot of the mesh as it was when built (weights copied,
// dup fields read): build it again after changing the mesh. skin() gives the
// same positions as skinning vertex by vertex, in the same order of
// arithmetic (md5skinvertex), and falls back to that for what it does not group: vertices
// with no weight in range or more than kMaxSlots, and groups naming a joint
// that the skeleton being skinned lacks.
class cG3SkinLayout {
public:
    // Vertices per block: one SSE or NEON vector holds a third of a block's
    // output. Wider blocks would leave more of the fighter's short runs
    // (about 8 vertices) to overlap or to the written-back blocks.
    static constexpr int32_t kLanes = 4;
    // The most weights per vertex that are grouped.
    static constexpr int32_t kMaxSlots = 4;
    // The most joints whose coefficients are laid out once per call (on the
    // stack, 192 bytes each) rather than once per group that uses them: most
    // joints serve several groups, and laying them out costs about as much
    // as skinning a block.
    static constexpr int32_t kTableJoints = 64;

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
    // Lanes of all blocks: vertices in groups, plus overlap and padding.
    int32_t lanecount() const { return int32_t(blocks_.size()) * kLanes; }
    // Blocks stored straight into the output.
    int32_t directcount() const;

    // Kept by the layout, read by its skinning loops.
    struct Block {
        int32_t lane[kLanes];  // the vertex of each lane
        bool direct;           // lanes are consecutive vertices: stored straight
    };

private:
    struct Group {
        int32_t slots;   // weights per vertex, 1 ... kMaxSlots
        int32_t joints;  // first of its slots' joints in joints_
        int32_t first;   // first block in blocks_
        int32_t blocks;  // its number of blocks
        size_t data;     // first float of its blocks in data_
    };
    struct Dup {
        int32_t v, of;  // of < v
    };
    void clear();
    void place(const md5_mesh_t& m, const std::vector<int32_t>& members, Group& g);
    void addblock(const md5_mesh_t& m, int32_t slots, const int32_t (&lanes)[kLanes], bool direct);

    const md5_vertex_t* vertices_ = nullptr;
    const md5_weight_t* weights_ = nullptr;
    int32_t num_verts_ = -1, num_weights_ = -1;
    std::vector<Group> groups_;
    std::vector<int32_t> joints_;
    std::vector<int32_t> entry_;  // per joints_ element, its joint's place in used_
    std::vector<int32_t> used_;   // the joints of all groups, each once, in order of first use
    std::vector<Block> blocks_;   // per group, consecutive
    std::vector<float> data_;     // per block, per slot: bias, x, y, z rows of its output floats
    std::vector<int32_t> loose_;  // skinned vertex by vertex
    std::vector<Dup> dups_;       // in vertex order, so a copy of a copy is final
};
