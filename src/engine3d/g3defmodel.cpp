#include "engine3d/g3defmodel.h"
#include <climits>
#include <cstdio>
#include <vector>
#include "engine3d/textscan.h"
#include "graphics/graph.h"
#include "resources/loader.h"

namespace {

constexpr int kLineMax = 512;         // 511 characters and the line feed
constexpr int kMaxIndexable = 65536;  // 16-bit indices

// Counts read with "%d"; a failed scan keeps 0, negatives mean none. A count
// above the data size cannot be backed by lines (each element needs at least
// one byte), so it is limited to the size: the arrays stay proportional to
// the file whatever number it claims.
int32_t readcount(LineReader& in, int limit) {
    int n = 0;
    std::sscanf(in.nextline(), "%d", &n);
    if (n < 0) n = 0;
    if (n > limit) n = limit;
    return n;
}

}  // namespace

cG3DefModel::~cG3DefModel() { clear(); }

void cG3DefModel::clear() {
    delete[] positions;
    delete[] texcoords;
    delete[] indices;
    positions = nullptr;
    texcoords = nullptr;
    indices = nullptr;
    vertexcount = 0;
    indexcount = 0;
}

void cG3DefModel::draw(cGraph& graph) {
    if (indexcount <= 0 || vertexcount <= 0 || !positions || !texcoords || !indices) return;
    graph.drawTri(texcoords, sizeof(float[2]), positions, sizeof(float[3]), indices, indexcount);
}

// Parses in place: text holds len bytes followed by a zero, so the last line
// needs no line feed and no scan can pass the end of the data.
static void parsetext(cG3DefModel& model, char* text, size_t size) {
    model.clear();
    if (size == 0 || size > static_cast<size_t>(INT_MAX - 1)) return;
    const int len = static_cast<int>(size);
    LineReader in(text, len, kLineMax);

    const int32_t n = readcount(in, len);
    model.vertexcount = n;
    if (n > 0) {
        model.positions = new float[n][3]();
        model.texcoords = new float[n][2]();
    }
    // Scan targets persist: a line that fails to scan keeps earlier values.
    float p[3] = {0, 0, 0};
    for (int32_t i = 0; i < n; ++i) {
        std::sscanf(in.nextline(), "%f, %f, %f", &p[0], &p[1], &p[2]);
        model.positions[i][0] = p[0];
        model.positions[i][1] = p[1];
        model.positions[i][2] = p[2];
    }
    float t[2] = {0, 0};
    for (int32_t i = 0; i < n; ++i) {
        std::sscanf(in.nextline(), "%f, %f", &t[0], &t[1]);
        model.texcoords[i][0] = t[0];
        model.texcoords[i][1] = t[1];
    }

    const int32_t m = readcount(in, len);
    model.indexcount = m;
    if (m > 0) model.indices = new uint16_t[m]();
    const int addressable = n < kMaxIndexable ? n : kMaxIndexable;
    int tri[3] = {0, 1, 2};
    int32_t stored = 0;
    while (stored < m) {
        std::sscanf(in.nextline(), "%d, %d, %d", &tri[0], &tri[1], &tri[2]);
        uint16_t v[3] = {0, 0, 0};
        // A vertex number outside the mesh would make the draw read past the
        // vertex arrays; such a triangle collapses to a degenerate one.
        if (tri[0] >= 0 && tri[0] < addressable && tri[1] >= 0 && tri[1] < addressable && tri[2] >= 0 &&
            tri[2] < addressable) {
            v[0] = static_cast<uint16_t>(tri[2]);  // winding reversed
            v[1] = static_cast<uint16_t>(tri[1]);
            v[2] = static_cast<uint16_t>(tri[0]);
        }
        for (int k = 0; k < 3 && stored < m; ++k) model.indices[stored++] = v[k];
    }
}

void cG3DefModelparse(cG3DefModel& model, const char* data, size_t size) {
    if (!data || size == 0) {
        model.clear();
        return;
    }
    std::vector<char> buf(data, data + size);
    buf.push_back(0);
    parsetext(model, buf.data(), size);
}

void cG3DefModelload(cG3DefModel& model, const char* path) {
    std::vector<char> buf;
    if (!readtextfile(path, buf)) {
        model.clear();
        return;
    }
    parsetext(model, buf.data(), buf.size() - 1);
}

cG3DefModel* cLoader::loadFixModel(const char* path) {
    // Not shared: every call reads the file again and yields its own mesh.
    cG3DefModel* model = new cG3DefModel(path);
    cG3DefModelload(*model, path);
    return model;
}
