// MD5 animation reader: hierarchy, base frame and frame blocks of a version 10
// file, turned into local joint records per frame.
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include "engine3d/g3defskeletonani.h"
#include "engine3d/math3d.h"
#include "engine3d/textscan.h"
#include "resources/loader.h"

namespace {

constexpr int kLineMax = 1024;   // 1,023 characters and the line feed
constexpr int kTokenMax = 1024;  // one number of a frame block
// Joint records of all frames together; beyond this a file is taken as lying.
constexpr int64_t kMaxFrameJoints = int64_t(1) << 24;

// One hierarchy line. Bits 0 to 5 of flags say which of position x, y, z and orientation x, y, z
// are animated; startIndex is where the first of those values sits in components.
struct joint_info_t {
    char name[64];
    int32_t parent;
    int32_t flags;
    int32_t startIndex;
};

// Values a joint takes for the components its flags leave out.
struct baseframe_joint_t {
    float pos[3];
    float orient[4];
};

// Parsing state for one text. run() dispatches on keywords and the other methods read the blocks.
// The counts must come before what they size: numJoints before hierarchy and baseframe,
// numAnimatedComponents before the frame blocks.
struct AnimReader : sReadErrors {
    const char* name;
    LineReader in;
    cG3DefSkeletonAni& anim;
    // Keeps the count as written even when it is refused, so that numjoints() can turn down a
    // joint count that follows a negative one.
    int32_t declaredframes = 0;
    int32_t hierarchyread = 0;
    int32_t baseframeread = 0;
    std::vector<joint_info_t> info;
    std::vector<baseframe_joint_t> base;
    // One buffer for all frame blocks; frame() turns it into joint records before the next block
    // overwrites it.
    std::vector<float> components;

    AnimReader(const char* n, char* text, int len, cG3DefSkeletonAni& a) : name(n), in(text, len, kLineMax), anim(a) {}

    bool run();
    void numjoints(int32_t n);
    void hierarchy();
    void baseframe();
    void frame(int32_t index);
};

void AnimReader::numjoints(int32_t n) {
    // The joint count is accepted once. Below, the products are formed in 64 bits because two
    // 32-bit counts can overflow; a text of 1,000 bytes may ask for at most 256,000 joint records
    // over all frames.
    if (anim.numJoints > 0) {
        error("Error: Find %d joints to load, but Already has %d", n, anim.numJoints);
        return;
    }
    if (declaredframes < 0) {
        error("Error: Invalid num_frames: %d", declaredframes);
        return;
    }
    // Every joint needs a hierarchy line, so a count beyond the data size (or
    // one whose frames would not fit in memory) cannot be real.
    if (n < 0 || n > in.len || int64_t(n) * anim.framecapacity > kMaxFrameJoints ||
        int64_t(n) * anim.framecapacity > int64_t(in.len) * 256) {
        error("Error: Invalid num_joints: %d", n);
        return;
    }
    if (!anim.allocframejoints(n)) {
        error("Error: Invalid num_joints: %d", n);
        return;
    }
    // Set only once the allocation has succeeded, together with info and base, whose sizes bound
    // the loops of hierarchy() and baseframe().
    anim.numJoints = n;
    info.assign(size_t(n), joint_info_t{{0}, -1, 0, 0});
    base.assign(size_t(n), baseframe_joint_t{{0, 0, 0}, {0, 0, 0, 1}});
}

void AnimReader::hierarchy() {
    const int32_t n = int32_t(info.size());
    int32_t read = 0;
    for (; read < n; ++read) {
        if (!in.next()) break;
        joint_info_t j{};
        // The width 63 leaves room for the terminator in name, and whatever follows the fourth
        // field on the line is ignored.
        if (std::sscanf(in.line, " %63s %d %d %d", j.name, &j.parent, &j.flags, &j.startIndex) != 4) {
            error("Error: Reading Joints %d, line:%s", read, in.line);
            break;
        }
        info[size_t(read)] = j;
    }
    // Adds up over blocks, so a second hierarchy block overshoots numJoints and is reported even
    // if its lines are good.
    hierarchyread += read;
    if (hierarchyread != anim.numJoints || hierarchyread < 1)
        error("Error: Loaded/Joint Not Match: (%d, %d)", hierarchyread, anim.numJoints);
}

void AnimReader::baseframe() {
    const int32_t n = int32_t(base.size());
    for (int32_t i = 0; i < n; ++i) {
        if (!in.next()) break;
        float v[6];
        // A malformed line still uses up its joint's entry, unlike in hierarchy(), which stops.
        // The count then falls short: with three joints and a bad second line, entries 0 and 2 are
        // filled and 2 against 3 is an error.
        if (std::sscanf(in.line, " ( %f %f %f ) ( %f %f %f )", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6)
            continue;  // the entry keeps its values
        baseframe_joint_t& b = base[size_t(i)];
        b.pos[0] = v[0];
        b.pos[1] = v[1];
        b.pos[2] = v[2];
        b.orient[0] = v[3];
        b.orient[1] = v[4];
        b.orient[2] = v[5];
        // The text gives only x, y and z of the quaternion, so w can be derived only after those
        // are stored.
        Quat_computeW(b.orient);
        ++baseframeread;
    }
    if (baseframeread != anim.numJoints || baseframeread < 1)
        error("Error: Loaded/Joint Not Match: (%d, %d)", baseframeread, anim.numJoints);
}

void AnimReader::frame(int32_t index) {
    // A bad index is reported, but the block's numbers are still scanned before the function
    // returns.
    const bool valid = index >= 0 && index < anim.numFrames;
    if (!valid) error("Error: Invalid Frame Number %d of %d", index, anim.numFrames);

    // The numbers run across lines: scan tokens from where the line reader is.
    in.restore();
    const size_t nc = components.size();
    for (size_t c = 0; c < nc && in.pos < in.len; ++c) sgetf(kTokenMax, in.pos, in.text, components[c], in.len);

    // Without declared components the frame's records are left untouched.
    if (!valid || nc == 0 || index >= anim.framecapacity || !anim.frames[index]) return;
    md5_joint_t* out = anim.frames[index];
    for (int32_t j = 0; j < anim.numJoints; ++j) {
        const joint_info_t& ji = info[size_t(j)];
        const baseframe_joint_t& b = base[size_t(j)];
        float v[6] = {b.pos[0], b.pos[1], b.pos[2], b.orient[0], b.orient[1], b.orient[2]};
        // Moves on only for set bits, as the text stores just the animated values. With flags 9
        // and startIndex 12, position x comes from components[12] and orientation x from
        // components[13]. 64 bits keep the increments from overflowing near the largest start
        // index.
        int64_t k = ji.startIndex;
        for (int bit = 0; bit < 6; ++bit) {
            if (!(ji.flags & (1 << bit))) continue;
            // A start index pointing outside the buffer keeps the base value.
            if (k >= 0 && k < int64_t(nc)) v[bit] = components[size_t(k)];
            ++k;
        }
        md5_joint_t& J = out[j];
        J.parent = ji.parent;
        J.pos[0] = v[0];
        J.pos[1] = v[1];
        J.pos[2] = v[2];
        J.orient[0] = v[3];
        J.orient[1] = v[4];
        J.orient[2] = v[5];
        // Derived again for each frame, because the base w no longer fits once any of x, y or z
        // has been replaced.
        Quat_computeW(J.orient);
    }
}

// Tries the keywords in turn on each line; lines that match none, such as closing braces, are
// passed over. An error does not stop the loop, so later ones are reported too, and anim may be
// partly filled when the result is false.
bool AnimReader::run() {
    while (in.next()) {
        const char* l = in.line;
        int32_t n;
        if (std::sscanf(l, "MD5Version %d", &n) == 1) {
            if (n != 10) error("Error: bad animation version");
        } else if (std::sscanf(l, " numFrames %d", &n) == 1) {
            if (anim.numFrames > 0) {
                error("Error: Find %d frame to load, but Already has %d", n, anim.numFrames);
            } else {
                declaredframes = n;
                // Every frame needs a frame line: more frames than bytes is a lie.
                if (n < 0 || n > in.len || !anim.allocframetable(n)) {
                    error("Error: Invalid num_frames: %d", n);
                } else {
                    anim.numFrames = n;
                }
            }
        } else if (std::sscanf(l, " numJoints %d", &n) == 1) {
            numjoints(n);
        } else if (std::sscanf(l, " frameRate %d", &n) == 1) {
            anim.frameRate = n;
        } else if (std::sscanf(l, " numAnimatedComponents %d", &n) == 1) {
            if (n < 1) {
                // ignored
            } else if (!components.empty()) {
                error("Error: Ask for %d animFrameData, but already has %d", n, int32_t(components.size()));
            } else if (n > in.len) {
                // Each number takes at least two bytes of a frame block.
                error("Error: Invalid numAnimatedComponents: %d", n);
            } else {
                components.assign(size_t(n), 0.f);
            }
        } else if (std::strncmp(l, "hierarchy {", 11) == 0) {
            hierarchy();
        } else if (std::strncmp(l, "bounds {", 8) == 0) {
            // Skips one line per frame, so it relies on numFrames having been read already.
            for (int32_t i = 0; i < anim.numFrames && in.next(); ++i) {}
        } else if (std::strncmp(l, "baseframe {", 11) == 0) {
            baseframe();
        } else if (std::sscanf(l, " frame %d", &n) == 1) {
            frame(n);
        }
    }
    in.restore();
    if (errors > 0) {
        error("Error Reading MD5Anim:%s", name);
        return false;
    }
    return true;
}

bool parseanim(const char* name, char* text, size_t size, cG3DefSkeletonAni& anim) {
    // The reader works with int lengths; this limit keeps even the length plus a terminator within
    // int.
    if (size == 0 || size > size_t(INT_MAX - 1)) return false;
    AnimReader r(name ? name : "", text, int(size), anim);
    return r.run();
}

}  // namespace

bool md5ReadAnimText(const char* name, const char* data, size_t size, cG3DefSkeletonAni& anim) {
    if (!data || size == 0) return false;
    // Parsing takes writable text, so the caller's const data is copied; the added terminator is
    // not counted in size.
    std::vector<char> buf(data, data + size);
    buf.push_back(0);
    return parseanim(name, buf.data(), size, anim);
}

bool cLoader::ReadMD5Anim(const char* path, cG3DefSkeletonAni& anim) {
    if (!path) return false;
    std::string full(std::strlen(path) + 1, '\0');
    mkfullpathname(&full[0], path);
    std::vector<char> buf;
    if (!readtextfile(full.c_str(), buf)) return false;
    // Leaves the buffer's last byte out of the length, so a one-byte buffer gives size 0 and is
    // refused by parseanim().
    return parseanim(path, buf.data(), buf.size() - 1, anim);
}
