// MD5 mesh reader: the joints block and the mesh blocks of a version 10 file.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/math3d.h"
#include "engine3d/textscan.h"
#include "resources/loader.h"

namespace {

// Reads the text of an MD5 mesh file into a skeleton and a skin that the caller owns. The two
// entry points at the end each obtain a writable, zero-terminated buffer and hand it to one
// MeshReader, whose main loop recognises header lines and passes joint and mesh blocks to their
// own readers. All of these share one line cursor, so a block reader leaves the loop at the line
// after the last one it consumed. The count lines must come before the blocks they size. Problems
// are logged and counted rather than returned, and much of the reading goes on after them.
constexpr int kLineMax = 512;  // 511 characters and the line feed

struct MeshReader : sReadErrors {
    const char* name;
    LineReader in;
    cG3DefModelSkeleton& skeleton;
    cG3DefModelSkin& skin;
    bool jointsseen = false;
    // The count the file states, kept even when allocation for it is refused; skin.num_meshes is
    // the limit for indexing.
    int32_t declaredmeshes = 0;
    int32_t meshesread = 0;

    MeshReader(const char* n, char* text, int len, cG3DefModelSkeleton& sk, cG3DefModelSkin& s)
        : name(n), in(text, len, kLineMax), skeleton(sk), skin(s) {}

    // No element of a mesh or skeleton fits in less than one byte of the file,
    // so a count above the data size is a lie that must not size an array.
    bool plausible(int32_t n) const { return n <= in.len; }
    // How many of n declared mesh elements the rest of the file can hold:
    // each needs a line of its own, at least one character and a line feed.
    int32_t backed(int32_t n) const { return std::min(n, (in.len - in.pos + 1) / 2); }

    void run();
    bool readjoints();  // false: stop reading the file
    void readmesh(md5_mesh_t& m, int32_t index);
};

bool MeshReader::readjoints() {
    if (jointsseen) {
        error("Error:%d Joints Already Loaded", skeleton.num_joints);
        return false;
    }
    // Set before any joint is read, so a block that fails halfway still counts as the one allowed
    // block.
    jointsseen = true;
    for (int32_t i = 0; i < skeleton.num_joints; ++i) {
        if (!in.next()) return true;
        // The %63s below can write 64 bytes with its terminating zero, so kJointNameSize must not
        // be less than 64.
        char jname[cG3DefModelSkeleton::kJointNameSize] = {};
        md5_joint_t j{};
        // The name is taken as one token, quotes included; a longer one than
        // the name field holds fails the scan.
        if (std::sscanf(in.line, "%63s %d ( %f %f %f ) ( %f %f %f )", jname, &j.parent, &j.pos[0], &j.pos[1], &j.pos[2],
                        &j.orient[0], &j.orient[1], &j.orient[2]) != 8) {
            // The failed joint is not stored, earlier ones stay, and the caller carries on with
            // the lines that follow.
            error("Error:Unable to Read Joint (%d/%d)\nline:%s", i, skeleton.num_joints, in.line);
            return true;
        }
        // The scan fills only the first three components; the fourth is derived from them before
        // the joint is stored.
        Quat_computeW(j.orient);
        skeleton.joints[i] = j;
        std::memcpy(skeleton.jointnames[i], jname, sizeof jname);
    }
    return true;
}

// Replaces an element array of the mesh with n fresh ones (none for n < 1).
// The mesh's count always equals its array's length.
template <class T>
static T* realloc_elements(T* old, int32_t n, int32_t& count) {
    delete[] old;
    // Zeroed before allocating, so a refused allocation leaves a null array with count 0.
    count = 0;
    if (n < 1) return nullptr;
    T* a = new (std::nothrow) T[n];
    if (a) count = n;
    return a;
}

// Fills one mesh until a line starting with a closing brace, an out-of-range index or the end of
// the data. Every way out passes through the final count check.
void MeshReader::readmesh(md5_mesh_t& m, int32_t index) {
    int32_t declverts = 0, decltris = 0, declweights = 0;
    int32_t verts = 0, tris = 0, weights = 0;
    while (in.next()) {
        const char* l = in.line;
        if (l[0] == '}') break;
        // The match is case-sensitive, so "shader " does not cover "bumpShader " and both tests
        // are needed.
        if (std::strstr(l, "shader ") || std::strstr(l, "bumpShader ")) continue;
        int32_t n, idx, a, b, c;
        float f[5];
        if (std::sscanf(l, " numverts %d", &n) == 1) {
            declverts = n;
            // The array is sized by what the file can still hold, while declverts keeps the stated
            // number. With 1000 declared and 100 bytes left, (100 + 1) / 2 = 50 are allocated, and
            // the final check reports the shortfall.
            m.vertices = realloc_elements(m.vertices, backed(n), m.num_verts);
            // Gives defined values to slots that no vert line fills.
            for (int32_t i = 0; i < m.num_verts; ++i) m.vertices[i] = md5_vertex_t{{0, 0}, -1, -1, -1};
        } else if (std::sscanf(l, " numtris %d", &n) == 1) {
            decltris = n;
            m.triangles = realloc_elements(m.triangles, backed(n), m.num_tris);
            for (int32_t i = 0; i < m.num_tris; ++i) m.triangles[i] = md5_triangle_t{{0, 0, 0}};
        } else if (std::sscanf(l, " numweights %d", &n) == 1) {
            declweights = n;
            m.weights = realloc_elements(m.weights, backed(n), m.num_weights);
            for (int32_t i = 0; i < m.num_weights; ++i) m.weights[i] = md5_weight_t{0, 0, {0, 0, 0}, {0, 0, 0}};
        } else if (std::sscanf(l, " vert %d ( %f %f ) %d %d", &idx, &f[0], &f[1], &a, &b) == 5) {
            // The bound is the allocated length, not the declared one. The null test catches a
            // vert line that comes before numverts.
            if (!m.vertices || idx < 0 || idx >= m.num_verts) {
                error("Error:Too many Vertidx (%d/%d) for Mesh[%d]", idx, declverts, index);
                break;
            }
            md5_vertex_t& v = m.vertices[idx];
            v.st[0] = f[0];
            v.st[1] = f[1];
            v.start = a;
            v.count = b;
            // Counts lines, not distinct indices: a repeated index overwrites its slot and counts
            // again.
            ++verts;
        } else if (std::sscanf(l, " tri %d %d %d %d", &idx, &a, &b, &c) == 4) {
            if (!m.triangles || idx < 0 || idx >= m.num_tris) {
                error("Error:Too many tri (%d/%d) for Mesh[%d]", idx, decltris, index);
                break;
            }
            // Stored reversed: the file's winding is the other way round.
            m.triangles[idx] = md5_triangle_t{{c, b, a}};
            ++tris;
        } else if (std::sscanf(l, " weight %d %d %f ( %f %f %f )", &idx, &a, &f[0], &f[1], &f[2], &f[3]) == 6) {
            if (!m.weights || idx < 0 || idx >= m.num_weights) {
                error("Error:Too many weight (%d/%d) for Mesh[%d]", idx, declweights, index);
                break;
            }
            md5_weight_t& w = m.weights[idx];
            w.joint = a;
            w.bias = f[0];
            w.pos[0] = f[1];
            w.pos[1] = f[2];
            w.pos[2] = f[3];
            ++weights;
        }
    }
    // A zero count is an error even if the file declares zero.
    if (verts == 0 || tris == 0 || weights == 0 || verts != declverts || tris != decltris || weights != declweights)
        error("Error:Mesh[%d] Error: Vert:%d/%d, Tri:%d/%d, Weight:%d/%d", index, verts, declverts, tris, decltris,
              weights, declweights);
}

void MeshReader::run() {
    while (in.next()) {
        const char* l = in.line;
        int32_t n;
        if (std::sscanf(l, " MD5Version %d", &n) == 1) {
            // Another version is reported and counted, but reading continues.
            if (n != 10) errorOnStderr("Error: loadMD5Model() version:%d", n);
        } else if (std::sscanf(l, " numJoints %d", &n) == 1) {
            if (skeleton.num_joints > 0)
                error("Error:find %d joints to load, but already has %d", n, skeleton.num_joints);
            else if (n < 1 || !plausible(n) || !skeleton.allocdef(n)) error("Error:%d is not a valid num_joints", n);
        } else if (std::sscanf(l, " numMeshes %d", &n) == 1) {
            if (skin.num_meshes > 0) {
                error("Error:find %d mesh to load, but already has %d", n, skin.num_meshes);
            } else {
                // Stored before validation, so a rejected count still fails the comparison at the
                // end of run().
                declaredmeshes = n;
                // n < 1 is tested first because plausible() accepts negative numbers.
                if (n < 1 || !plausible(n) || !skin.allocmeshes(n)) error("Error:%d is not a valid num_meshes", n);
            }
        } else if (std::strncmp(l, "joints {", 8) == 0) {
            if (!readjoints()) break;
        } else if (std::strncmp(l, "mesh {", 6) == 0) {
            // Also stops at a mesh block that precedes numMeshes, when no slot exists yet.
            if (meshesread >= skin.num_meshes) {
                error("Error:Too Many Meshes, Max=%d", declaredmeshes);
                break;
            }
            readmesh(skin.meshes[meshesread], meshesread);
            // Advances even after a faulty mesh, so slots follow the order of blocks in the file.
            ++meshesread;
        }
    }
    // A break can leave the loop while a cut line is still terminated.
    in.restore();

    // Covers all allocated meshes, including slots no block filled.
    for (int32_t i = 0; i < skin.num_meshes; ++i) cG3DefModelSkin::buildindices(skin.meshes[i]);

    if (meshesread != declaredmeshes || meshesread == 0) {
        error("Error:Not Match Mesh Loaded/Num: %d/%d", meshesread, declaredmeshes);
        error("Error:Loading Mesh File:%s", name);
    } else if (errors > 0) {
        error("Error:Loading Mesh File:%s", name);
    }
}

// True means the text was read, not that it was free of errors: those reach only the log and the
// reader's own counter. The size limit keeps the length within int.
bool parsemodel(const char* name, char* text, size_t size, cG3DefModelSkeleton& skeleton, cG3DefModelSkin& skin) {
    if (size == 0 || size > size_t(INT_MAX - 1)) return false;
    MeshReader r(name ? name : "", text, int(size), skeleton, skin);
    r.run();
    return true;
}

}  // namespace

bool md5ReadModelText(const char* name, const char* data, size_t size, cG3DefModelSkeleton& skeleton,
                      cG3DefModelSkin& skin) {
    if (!data || size == 0) return false;
    // The scanners write zeros into the text, so the caller's const data is copied, with the final
    // zero they rely on.
    std::vector<char> buf(data, data + size);
    buf.push_back(0);
    return parsemodel(name, buf.data(), size, skeleton, skin);
}

bool cLoader::readMD5Model(const char* path, cG3DefModelSkeleton& skeleton, cG3DefModelSkin& skin) {
    if (!path) return false;
    // mkfullpathname is given no size, so its result and terminator must fit in these strlen(path)
    // + 1 characters.
    std::string full(std::strlen(path) + 1, '\0');
    mkfullpathname(&full[0], path);
    std::vector<char> buf;
    if (!readtextfile(full.c_str(), buf)) return false;
    // The length leaves out the zero that readtextfile appended.
    return parsemodel(path, buf.data(), buf.size() - 1, skeleton, skin);
}
