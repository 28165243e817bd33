#include "engine3d/g3skinlayout.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include "engine3d/g3skinvertex.h"

namespace {

constexpr int32_t L = cG3SkinLayout::kLanes;
constexpr int32_t kFloats = 3 * L;  // a block's output: x, y, z of each lane
// Rows of a slot's block data: bias, x, y, z of the weight positions; and of
// a joint's pattern: the three matrix columns, then the joint's position.
constexpr int32_t kRows = 4;
constexpr size_t kSlotFloats = size_t(kRows) * kFloats;

// A joint's coefficients laid out like a block's output floats: the float of
// component c takes element c of each column (and of the position).
using Pattern = float[kRows][kFloats];

void pattern(const float (&M)[9], const float (&P)[3], Pattern& p) {
    for (int32_t l = 0; l < L; ++l)
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t f = 3 * l + c;
            p[0][f] = M[c];
            p[1][f] = M[3 + c];
            p[2][f] = M[6 + c];
            p[3][f] = P[c];
        }
}

// One weight's share of output float f: the expression of md5skinvertex, so
// the results agree to the bit where the compiler contracts neither (a -0 may
// stay -0 where the reference adds it to +0).
inline float term(const float* rows, const Pattern& p, int32_t f) {
    return rows[f] *
           (p[0][f] * rows[kFloats + f] + p[1][f] * rows[2 * kFloats + f] + p[2][f] * rows[3 * kFloats + f] + p[3][f]);
}

// A block's output floats from its S slots' data.
template <int S>
inline void skinblock(const float* data, const Pattern* const (&p)[S], float (&t)[kFloats]) {
    for (int32_t f = 0; f < kFloats; ++f) {
        float a = term(data, *p[0], f);
        for (int s = 1; s < S; ++s) a += term(data + size_t(s) * kSlotFloats, *p[s], f);
        t[f] = a;
    }
}

// The coefficients of the joints in used, as far as the table holds them
// and the skeleton has them.
int32_t filltable(const std::vector<int32_t>& used, const md5_joint_t* joints, const float (*mats)[9], uint32_t nj,
                  Pattern* table) {
    const int32_t n = std::min(int32_t(used.size()), cG3SkinLayout::kTableJoints);
    for (int32_t t = 0; t < n; ++t) {
        const uint32_t j = uint32_t(used[size_t(t)]);
        if (j < nj) pattern(mats[j], joints[j].pos, table[t]);
    }
    return n;
}

// A group's blocks, from its joints gj (their table entries ge) with nt of
// table filled; false when the skeleton lacks one of the joints.
template <int S>
bool skingroup(const float* data, const cG3SkinLayout::Block* blocks, int32_t n, const int32_t* gj, const int32_t* ge,
               const Pattern* table, int32_t nt, const md5_joint_t* joints, const float (*mats)[9], uint32_t nj,
               float (*out)[3]) {
    // Joints past the table get theirs here.
    alignas(16) Pattern own[S];
    const Pattern* p[S];
    for (int s = 0; s < S; ++s) {
        const uint32_t j = uint32_t(gj[s]);
        if (j >= nj) return false;
        if (ge[s] < nt) {
            p[s] = &table[ge[s]];
        } else {
            pattern(mats[j], joints[j].pos, own[s]);
            p[s] = &own[s];
        }
    }
    for (int32_t i = 0; i < n; ++i, data += size_t(S) * kSlotFloats) {
        const cG3SkinLayout::Block& b = blocks[i];
        float t[kFloats];
        skinblock<S>(data, p, t);
        if (b.direct) {
            // A loop rather than memcpy: the sums go from registers to the output.
            float* o = out[b.lane[0]];
            for (int32_t f = 0; f < kFloats; ++f) o[f] = t[f];
        } else {
            for (int32_t l = 0; l < L; ++l) std::memcpy(out + b.lane[l], t + 3 * l, sizeof out[0]);
        }
    }
    return true;
}

}  // namespace

void cG3SkinLayout::clear() {
    vertices_ = nullptr;
    weights_ = nullptr;
    num_verts_ = num_weights_ = -1;
    groups_.clear();
    joints_.clear();
    entry_.clear();
    used_.clear();
    blocks_.clear();
    data_.clear();
    loose_.clear();
    dups_.clear();
}

bool cG3SkinLayout::fits(const md5_mesh_t& m) const {
    return m.vertices == vertices_ && m.weights == weights_ && m.num_verts == num_verts_ &&
           m.num_weights == num_weights_;
}

int32_t cG3SkinLayout::directcount() const {
    return int32_t(std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.direct; }));
}

// Appends a block: its lanes, and their weights slot by slot, each value once
// per output float of its vertex.
void cG3SkinLayout::addblock(const md5_mesh_t& m, int32_t slots, const int32_t (&lanes)[kLanes], bool direct) {
    Block b;
    std::copy(lanes, lanes + L, b.lane);
    b.direct = direct;
    blocks_.push_back(b);
    const size_t at = data_.size();
    data_.resize(at + size_t(slots) * kSlotFloats);
    for (int32_t l = 0; l < L; ++l) {
        int32_t w0, w1;
        md5weightrange(m, m.vertices[lanes[l]], w0, w1);
        for (int32_t s = 0; s < slots; ++s) {
            const md5_weight_t& wt = m.weights[w0 + s];
            float* rows = &data_[at + size_t(s) * kSlotFloats];
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t f = 3 * l + c;
                rows[f] = wt.bias;
                for (int32_t k = 0; k < 3; ++k) rows[(k + 1) * kFloats + f] = wt.pos[k];
            }
        }
    }
}

// Appends a group's blocks: whole runs of consecutive members first, the
// rest padded.
void cG3SkinLayout::place(const md5_mesh_t& m, const std::vector<int32_t>& members, Group& g) {
    g.first = int32_t(blocks_.size());
    g.data = data_.size();
    std::vector<int32_t> rest;
    int32_t lanes[kLanes];
    for (size_t i = 0; i < members.size();) {
        size_t k = 1;
        while (i + k < members.size() && members[i + k] == members[i] + int32_t(k)) ++k;
        if (k < size_t(L)) {
            rest.insert(rest.end(), members.begin() + std::ptrdiff_t(i), members.begin() + std::ptrdiff_t(i + k));
        } else {
            for (size_t b = 0; b < k; b += L) {
                const int32_t first = members[i] + int32_t(std::min(b, k - L));
                for (int32_t l = 0; l < L; ++l) lanes[l] = first + l;
                addblock(m, g.slots, lanes, true);
            }
        }
        i += k;
    }
    for (size_t b = 0; b < rest.size(); b += L) {
        for (int32_t l = 0; l < L; ++l) lanes[l] = rest[std::min(b + size_t(l), rest.size() - 1)];
        addblock(m, g.slots, lanes, false);
    }
    g.blocks = int32_t(blocks_.size()) - g.first;
}

bool cG3SkinLayout::build(const md5_mesh_t& m) {
    clear();
    try {
        // Groups in order of first use, their members in vertex order.
        std::map<std::vector<int32_t>, int32_t> groupof;
        std::map<int32_t, int32_t> entryof;  // joint to its place in used_
        std::vector<std::vector<int32_t>> members;
        std::vector<int32_t> key;
        for (int32_t v = 0; v < m.num_verts; ++v) {
            const md5_vertex_t& vx = m.vertices[v];
            if (uint32_t(vx.dup) < uint32_t(v)) {
                dups_.push_back({v, vx.dup});
                continue;
            }
            int32_t w0, w1;
            md5weightrange(m, vx, w0, w1);
            if (w1 == w0 || w1 - w0 > kMaxSlots) {
                loose_.push_back(v);
                continue;
            }
            key.clear();
            for (int32_t w = w0; w < w1; ++w) key.push_back(m.weights[w].joint);
            auto found = groupof.emplace(key, int32_t(members.size()));
            if (found.second) {
                members.emplace_back();
                for (int32_t j : key) {
                    const auto e = entryof.emplace(j, int32_t(used_.size()));
                    if (e.second) used_.push_back(j);
                    entry_.push_back(e.first->second);
                }
                joints_.insert(joints_.end(), key.begin(), key.end());
                groups_.push_back({int32_t(key.size()), int32_t(joints_.size() - key.size()), 0, 0, 0});
            }
            members[size_t(found.first->second)].push_back(v);
        }
        for (size_t gi = 0; gi < groups_.size(); ++gi) place(m, members[gi], groups_[gi]);
    } catch (const std::bad_alloc&) {
        clear();
        return false;
    }
    vertices_ = m.vertices;
    weights_ = m.weights;
    num_verts_ = m.num_verts;
    num_weights_ = m.num_weights;
    return true;
}

void cG3SkinLayout::skin(const md5_mesh_t& m, const md5_joint_t* joints, const float (*mats)[9], uint32_t nj,
                         float (*out)[3]) const {
    alignas(16) Pattern table[kTableJoints];
    const int32_t nt = filltable(used_, joints, mats, nj, table);
    for (const Group& G : groups_) {
        const float* data = data_.data() + G.data;
        const Block* blocks = blocks_.data() + G.first;
        const int32_t* gj = joints_.data() + G.joints;
        const int32_t* ge = entry_.data() + G.joints;
        bool done = false;
        switch (G.slots) {
            case 1: done = skingroup<1>(data, blocks, G.blocks, gj, ge, table, nt, joints, mats, nj, out); break;
            case 2: done = skingroup<2>(data, blocks, G.blocks, gj, ge, table, nt, joints, mats, nj, out); break;
            case 3: done = skingroup<3>(data, blocks, G.blocks, gj, ge, table, nt, joints, mats, nj, out); break;
            case 4: done = skingroup<4>(data, blocks, G.blocks, gj, ge, table, nt, joints, mats, nj, out); break;
            default: break;
        }
        if (!done)
            for (int32_t i = 0; i < G.blocks; ++i)
                for (int32_t v : blocks[i].lane) md5skinvertex(m, m.vertices[v], joints, mats, nj, out[v]);
    }
    for (int32_t v : loose_) md5skinvertex(m, m.vertices[v], joints, mats, nj, out[v]);
    for (const Dup& d : dups_) {
        out[d.v][0] = out[d.of][0];
        out[d.v][1] = out[d.of][1];
        out[d.v][2] = out[d.of][2];
    }
}
