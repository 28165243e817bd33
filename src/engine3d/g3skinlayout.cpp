#include "engine3d/g3skinlayout.h"
#include <algorithm>
#include <map>
#include <new>
#include "engine3d/g3skinvertex.h"

namespace {

constexpr int32_t L = cG3SkinLayout::kLanes;
constexpr int32_t kRows = 4;     // bias, x, y, z of the weight positions
constexpr int32_t kCoeffs = 12;  // a joint's 3x3 matrix, column-major, then its position

// One group's n vertices with S weights each, slot by slot over the whole
// group so that each slot is one loop over n lanes with its joint's values
// broadcast. The expressions are those of md5skinvertex, so the results agree
// to the bit where the compiler contracts neither (a -0 may stay -0 where the
// reference adds it to +0).
template <int S>
void skinrun(const float* data, const int32_t* targets, int32_t n, const float (&c)[S][kCoeffs], float (*out)[3]) {
    float x[cG3SkinLayout::kMaxGroup], y[cG3SkinLayout::kMaxGroup], z[cG3SkinLayout::kMaxGroup];
    for (int s = 0; s < S; ++s) {
        const float* bias = data + size_t(s) * kRows * size_t(n);
        const float* px = bias + n;
        const float* py = px + n;
        const float* pz = py + n;
        const float m0 = c[s][0], m1 = c[s][1], m2 = c[s][2], m3 = c[s][3], m4 = c[s][4], m5 = c[s][5];
        const float m6 = c[s][6], m7 = c[s][7], m8 = c[s][8], p0 = c[s][9], p1 = c[s][10], p2 = c[s][11];
        if (s == 0) {
            for (int32_t i = 0; i < n; ++i) {
                x[i] = bias[i] * (m0 * px[i] + m3 * py[i] + m6 * pz[i] + p0);
                y[i] = bias[i] * (m1 * px[i] + m4 * py[i] + m7 * pz[i] + p1);
                z[i] = bias[i] * (m2 * px[i] + m5 * py[i] + m8 * pz[i] + p2);
            }
        } else {
            for (int32_t i = 0; i < n; ++i) {
                x[i] += bias[i] * (m0 * px[i] + m3 * py[i] + m6 * pz[i] + p0);
                y[i] += bias[i] * (m1 * px[i] + m4 * py[i] + m7 * pz[i] + p1);
                z[i] += bias[i] * (m2 * px[i] + m5 * py[i] + m8 * pz[i] + p2);
            }
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        float* o = out[targets[i]];
        o[0] = x[i];
        o[1] = y[i];
        o[2] = z[i];
    }
}

// The matrices and positions of a group's joints, or false when the skeleton
// lacks one of them.
template <int S>
bool coefficients(const int32_t* gj, const md5_joint_t* joints, const float (*mats)[9], uint32_t nj,
                  float (&c)[S][kCoeffs]) {
    for (int s = 0; s < S; ++s) {
        const uint32_t j = uint32_t(gj[s]);
        if (j >= nj) return false;
        for (int k = 0; k < 9; ++k) c[s][k] = mats[j][k];
        for (int k = 0; k < 3; ++k) c[s][9 + k] = joints[j].pos[k];
    }
    return true;
}

template <int S>
bool skingroup(const float* data, const int32_t* targets, int32_t lanes, const int32_t* gj,
               const md5_joint_t* joints, const float (*mats)[9], uint32_t nj, float (*out)[3]) {
    float c[S][kCoeffs];
    if (!coefficients<S>(gj, joints, mats, nj, c)) return false;
    skinrun<S>(data, targets, lanes, c, out);
    return true;
}

}  // namespace

void cG3SkinLayout::clear() {
    vertices_ = nullptr;
    weights_ = nullptr;
    num_verts_ = num_weights_ = -1;
    groups_.clear();
    joints_.clear();
    data_.clear();
    targets_.clear();
    loose_.clear();
    dups_.clear();
}

bool cG3SkinLayout::fits(const md5_mesh_t& m) const {
    return m.vertices == vertices_ && m.weights == weights_ && m.num_verts == num_verts_ &&
           m.num_weights == num_weights_;
}

// Appends a group's lanes: their vertices and weights slot by slot.
void cG3SkinLayout::place(const md5_mesh_t& m, const std::vector<int32_t>& members, Group& g) {
    g.lanes = (int32_t(members.size()) + L - 1) / L * L;
    g.first = int32_t(targets_.size());
    g.data = data_.size();
    const size_t n = size_t(g.lanes);
    data_.resize(data_.size() + n * size_t(g.slots) * kRows);
    for (int32_t i = 0; i < g.lanes; ++i) {
        const int32_t v = members[std::min(size_t(i), members.size() - 1)];
        targets_.push_back(v);
        int32_t w0, w1;
        md5weightrange(m, m.vertices[v], w0, w1);
        for (int32_t s = 0; s < g.slots; ++s) {
            const md5_weight_t& wt = m.weights[w0 + s];
            float* rows = &data_[g.data + size_t(s) * kRows * n];
            rows[i] = wt.bias;
            for (size_t k = 0; k < 3; ++k) rows[(k + 1) * n + size_t(i)] = wt.pos[k];
        }
    }
}

bool cG3SkinLayout::build(const md5_mesh_t& m) {
    clear();
    try {
        // Groups in order of first use, their members in vertex order.
        std::map<std::vector<int32_t>, int32_t> groupof;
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
            if (!found.second && members[size_t(found.first->second)].size() == size_t(kMaxGroup)) {
                found.first->second = int32_t(members.size());  // full: the key starts another group
                found.second = true;
            }
            if (found.second) {
                members.emplace_back();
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
    for (const Group& G : groups_) {
        const float* data = data_.data() + G.data;
        const int32_t* targets = targets_.data() + G.first;
        const int32_t* gj = joints_.data() + G.joints;
        bool done = false;
        switch (G.slots) {
            case 1: done = skingroup<1>(data, targets, G.lanes, gj, joints, mats, nj, out); break;
            case 2: done = skingroup<2>(data, targets, G.lanes, gj, joints, mats, nj, out); break;
            case 3: done = skingroup<3>(data, targets, G.lanes, gj, joints, mats, nj, out); break;
            case 4: done = skingroup<4>(data, targets, G.lanes, gj, joints, mats, nj, out); break;
            default: break;
        }
        if (!done)
            for (int32_t i = 0; i < G.lanes; ++i)
                md5skinvertex(m, m.vertices[targets[i]], joints, mats, nj, out[targets[i]]);
    }
    for (int32_t v : loose_) md5skinvertex(m, m.vertices[v], joints, mats, nj, out[v]);
    for (const Dup& d : dups_) {
        out[d.v][0] = out[d.of][0];
        out[d.v][1] = out[d.of][1];
        out[d.v][2] = out[d.of][2];
    }
}
