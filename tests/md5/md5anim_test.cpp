/*
 * Checks how MD5 animation text becomes frames of joints and how those frames pose a skeleton.
 * animfile() writes a consistent file from joint records and a value function, so a test knows the
 * number behind any component; tests of broken input edit that text or bring their own. readanim()
 * loads the text into an AnimLoad, whose result flag, captured output and animation are then
 * inspected. The pose tests go on to pass a Skeleton to animateskeletoni() and read back its
 * joints.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>
#include "md5_helpers.h"

using namespace md5test;

namespace {

// Bits 0 to 5 of flags say which of the six base values the frames replace, in the order of base.
// Flags 7 is the position alone, 63 is everything, 9 is position x and orientation x. A value
// whose bit is clear comes from base in every frame.
struct AJoint {
    int parent, flags;
    float base[6];  // position, orientation x y z
};

// An MD5 animation whose frame f gives component c the value value(f, c).
template <class F>
std::string animfile(const std::vector<AJoint>& joints, int frames, F value) {
    // Components are packed without gaps, so a joint starts at the number of flag bits set in the
    // joints before it. Flags 63, 7, 63 give the starts 0, 6 and 9 and 15 components.
    int comps = 0;
    std::vector<int> starts;
    for (const AJoint& j : joints) {
        starts.push_back(comps);
        for (int b = 0; b < 6; ++b) comps += (j.flags >> b) & 1;
    }
    std::ostringstream s;
    // Nine significant digits bring a float back unchanged from decimal text, so read values can
    // be compared with what value() returned.
    s.precision(9);
    s << "MD5Version 10\ncommandline \"\"\n\nnumFrames " << frames << "\nnumJoints " << joints.size()
      << "\nframeRate 24\nnumAnimatedComponents " << comps << "\n\nhierarchy {\n";
    for (size_t j = 0; j < joints.size(); ++j)
        s << "\t\"j" << j << "\"\t" << joints[j].parent << " " << joints[j].flags << " " << starts[j] << "\t//\n";
    s << "}\n\nbounds {\n";
    for (int f = 0; f < frames; ++f) s << "\t( -1 -1 -1 ) ( 1 1 1 )\n";
    s << "}\n\nbaseframe {\n";
    for (const AJoint& j : joints) {
        const float* b = j.base;
        s << "\t( " << b[0] << " " << b[1] << " " << b[2] << " ) ( " << b[3] << " " << b[4] << " " << b[5] << " )\n";
    }
    s << "}\n";
    for (int f = 0; f < frames; ++f) {
        s << "\nframe " << f << " {\n";
        for (int c = 0; c < comps; ++c) s << (c % 6 == 0 ? "\t" : " ") << value(f, c) << (c % 6 == 5 ? "\n" : "");
        s << "\n}\n";
    }
    return s.str();
}

// The w that completes a unit quaternion, taken as the negative root. An x of 0.1 alone gives
// -sqrt(0.99), about -0.995. No rotation gives -1, still the identity, since q and -q turn alike.
// An x, y, z longer than a unit gives 0 instead of the root of a negative number.
float expectedw(float x, float y, float z) {
    float t = 1 - x * x - y * y - z * z;
    return t < 0 ? 0 : -std::sqrt(t);
}

struct Skeleton {
    Ref<cG3ModelSkeleton> s;
    explicit Skeleton(int n) : s(new cG3ModelSkeleton("s")) { s->allocjoints(n); }
    md5_joint_t& operator[](int j) { return s->joints[j]; }
};

TEST(MD5AnimReader, FullFileLoadsSilently) {
    // 40 joints in a chain, alternately fully animated and animated in position only.
    std::vector<AJoint> joints;
    for (int j = 0; j < 40; ++j) joints.push_back({j - 1, j % 2 ? 7 : 63, {float(j), 0, 0, 0.1f, 0, 0}});
    // Small enough that no orientation gets longer than a unit: the largest value, in frame 29 and
    // component 179, is 0.029 + 0.0179, about 0.047.
    auto value = [](int f, int c) { return float(f) * 0.001f + float(c) * 0.0001f; };
    AnimLoad a;
    readanim(a, animfile(joints, 30, value));
    EXPECT_TRUE(a.o.result);
    EXPECT_EQ(a.o.out, "");
    EXPECT_EQ(a.o.err, "");
    ASSERT_EQ(a.anim->numFrames, 30);
    ASSERT_EQ(a.anim->numJoints, 40);
    EXPECT_EQ(a.anim->frameRate, 24);

    const md5_joint_t* f7 = a.anim->getframe(7);
    ASSERT_NE(f7, nullptr);
    // Joint 2 (flags 63) takes components 9..14, joint 3 (flags 7) 15..17.
    EXPECT_EQ(f7[2].parent, 1);
    EXPECT_FLOAT_EQ(f7[2].pos[0], value(7, 9));
    EXPECT_FLOAT_EQ(f7[2].orient[2], value(7, 14));
    EXPECT_FLOAT_EQ(f7[2].orient[3], expectedw(value(7, 12), value(7, 13), value(7, 14)));
    EXPECT_FLOAT_EQ(f7[3].pos[2], value(7, 17));
    EXPECT_FLOAT_EQ(f7[3].orient[0], 0.1f);  // from the base frame
    EXPECT_FLOAT_EQ(f7[3].orient[3], expectedw(0.1f, 0, 0));
    // Joint 39 starts after 20 six-component and 19 three-component joints.
    EXPECT_FLOAT_EQ(a.anim->getframe(29)[39].pos[2], value(29, 20 * 6 + 19 * 3 + 2));
}

TEST(MD5AnimPose, FrameNumbersWrap) {
    std::vector<AJoint> joints = {{-1, 1, {0, 0, 0, 0, 0, 0}}, {0, 1, {0, 0, 0, 0, 0, 0}}};
    AnimLoad a;
    readanim(a, animfile(joints, 10, [](int f, int c) { return float(f * 10 + c); }));
    ASSERT_TRUE(a.o.result);
    EXPECT_EQ(a.anim->getframe(23), a.anim->getframe(3));
    Skeleton s(2);
    a.anim->animateskeletoni(*s.s, 23, 0);
    EXPECT_FLOAT_EQ(s[0].pos[0], 30);
    // Joint 1's own 31 is relative to its parent, which stands unrotated at 30, so its place in
    // the model is 61.
    EXPECT_FLOAT_EQ(s[1].pos[0], 30 + 31);
}

TEST(MD5AnimPose, ChildFollowsTheCallersRoot) {
    std::vector<AJoint> joints = {{-1, 0, {7, 7, 7, 0, 0, 0}}, {0, 0, {1, 0, 0, 0, 0, 0}}};
    AnimLoad a;
    std::string f = animfile(joints, 1, [](int, int) { return 0.f; });
    // No animated components: give the frame one unused number so it is stored.
    f.replace(f.find("numAnimatedComponents 0"), 23, "numAnimatedComponents 1");
    f.replace(f.find("frame 0 {\n"), 10, "frame 0 {\n 0\n");
    readanim(a, f);
    ASSERT_TRUE(a.o.result) << a.o.out;
    Skeleton s(2);
    const float h = std::sqrt(0.5f);
    s[0] = md5_joint_t{-1, {0, 0, 5}, {0, 0, h, h}};  // 90 degrees about Z
    // The last argument is the first joint to pose, so joint 0 is read but not written. Its turn
    // sends joint 1's local (1, 0, 0) to (0, 1, 0) and its position adds 5 in z, which gives (0,
    // 1, 5). The file's root position of 7 must not show.
    a.anim->animateskeletoni(*s.s, 0, 1);
    EXPECT_NEAR(s[1].pos[0], 0, 1e-6);
    EXPECT_NEAR(s[1].pos[1], 1, 1e-6);
    EXPECT_NEAR(s[1].pos[2], 5, 1e-6);
    // The root keeps what the caller put there.
    EXPECT_FLOAT_EQ(s[0].pos[2], 5);
    EXPECT_FLOAT_EQ(s[0].orient[2], h);
    // Orientation: root times local identity (w = -1), normalized.
    const float len = std::sqrt(s[1].orient[0] * s[1].orient[0] + s[1].orient[1] * s[1].orient[1] +
                                s[1].orient[2] * s[1].orient[2] + s[1].orient[3] * s[1].orient[3]);
    EXPECT_NEAR(len, 1, 1e-6);
    EXPECT_NEAR(std::fabs(s[1].orient[2]), h, 1e-6);

    // Start joint past the joints: nothing moves.
    s[1].pos[0] = 42;
    a.anim->animateskeletoni(*s.s, 0, 2);
    EXPECT_FLOAT_EQ(s[1].pos[0], 42);
}

TEST(MD5AnimPose, ParentsOutsideTheSkeletonAndShortSkeletons) {
    std::vector<AJoint> joints = {{-1, 1, {0, 0, 0, 0, 0, 0}}, {5, 1, {0, 2, 0, 0, 0, 0}}, {1, 1, {0, 0, 0, 0, 0, 0}}};
    AnimLoad a;
    // The three joints get x = 1, 2 and 3. Joint 1 ending at 2 shows that nothing was added to it;
    // hung on joint 0 it would stand at 3.
    readanim(a, animfile(joints, 1, [](int, int c) { return float(c + 1); }));
    ASSERT_TRUE(a.o.result);
    Skeleton s(2);  // fewer joints than the animation
    a.anim->animateskeletoni(*s.s, 0, 0);
    EXPECT_FLOAT_EQ(s[1].pos[0], 2);  // parent 5 does not exist: placed as a root
    EXPECT_FLOAT_EQ(s[1].pos[1], 2);

    AnimLoad empty;
    Skeleton t(2);
    t[1].pos[0] = 3;
    empty.anim->animateskeletoni(*t.s, 5, 0);  // an animation without frames poses nothing
    EXPECT_FLOAT_EQ(t[1].pos[0], 3);
}

TEST(MD5AnimReader, InvalidFrameNumberConsumesItsValues) {
    std::vector<AJoint> joints = {{-1, 7, {0, 0, 0, 0, 0, 0}}};
    std::string f = animfile(joints, 2, [](int fr, int c) { return float(fr * 100 + c); });
    // An extra block numbered past the end, between the good ones.
    f.replace(f.find("\nframe 1 {"), 0, "\nframe 2 {\n\t-5 -6 -7\n}\n");
    AnimLoad a;
    readanim(a, f, "bad.md5anim");
    EXPECT_FALSE(a.o.result);
    EXPECT_EQ(a.o.out, "Error: Invalid Frame Number 2 of 2\nError Reading MD5Anim:bad.md5anim\n");
    // The refused block's -5, -6, -7 must land in neither frame, and the block behind it must
    // still be recognised by its header.
    EXPECT_FLOAT_EQ(a.anim->getframe(0)[0].pos[0], 0);
    EXPECT_FLOAT_EQ(a.anim->getframe(1)[0].pos[0], 100);
    EXPECT_FLOAT_EQ(a.anim->getframe(1)[0].pos[2], 102);
}

TEST(MD5AnimReader, ShortHierarchy) {
    std::vector<AJoint> joints = {{-1, 0, {0, 0, 0, 0, 0, 0}}, {0, 0, {0, 0, 0, 0, 0, 0}}};
    std::string f = animfile(joints, 1, [](int, int) { return 0.f; });
    // Cuts from joint j1's line up to the closing brace. The header still announces two joints, so
    // the reader meets the brace where the second should be.
    f.erase(f.find("\t\"j1\""), f.find("}", f.find("\t\"j1\"")) - f.find("\t\"j1\""));
    AnimLoad a;
    readanim(a, f, "short.md5anim");
    EXPECT_FALSE(a.o.result);
    EXPECT_EQ(a.o.out,
              "Error: Reading Joints 1, line:}\n"
              "Error: Loaded/Joint Not Match: (1, 2)\n"
              "Error Reading MD5Anim:short.md5anim\n");
}

TEST(MD5AnimReader, HeaderMessages) {
    // The first usable count stands: a second numJoints line is refused even when it repeats the
    // number, while a zero numAnimatedComponents may still be raised to 2. A bad frame count is
    // kept and reported again when numJoints follows. Since any message means a failed load, out
    // also decides the closing line and the result.
    struct Case {
        const char* text;
        const char* out;
    } cases[] = {
        {"MD5Version 9\n", "Error: bad animation version\n"},
        {" MD5Version 9\n", ""},  // must start in the first column
        {"numFrames 2\nnumFrames 3\n", "Error: Find 3 frame to load, but Already has 2\n"},
        {"numFrames -1\nnumJoints 4\n", "Error: Invalid num_frames: -1\nError: Invalid num_frames: -1\n"},
        {"numFrames 1\nnumJoints 2\nnumJoints 2\n", "Error: Find 2 joints to load, but Already has 2\n"},
        {"numAnimatedComponents 0\nnumAnimatedComponents 2\nnumAnimatedComponents 3\n",
         "Error: Ask for 3 animFrameData, but already has 2\n"},
        {"numFrames 1\nnumJoints 2\nbaseframe {\n( 0 0 0 ) ( 0 0 0 )\n( 0 0 x ) ( 0 0 0 )\n",
         "Error: Loaded/Joint Not Match: (1, 2)\n"},
        {"hierarchy {\n}\n", "Error: Loaded/Joint Not Match: (0, 0)\n"},
        // Counts no file of this size can back.
        {"numFrames 999999\nnumJoints 999999\n",
         "Error: Invalid num_frames: 999999\nError: Invalid num_joints: 999999\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnimLoad a;
        readanim(a, c.text, "h");
        std::string expect = c.out;
        if (!expect.empty()) expect += "Error Reading MD5Anim:h\n";
        EXPECT_EQ(a.o.out, expect);
        EXPECT_EQ(a.o.result, expect.empty());
    }
}

TEST(MD5AnimReader, FrameTablesOutOfProportionToTheFileAreRefused) {
    // Both counts fit the 2 KB of data, their product does not.
    AnimLoad a;
    // The comment line pads the data so that 1000 frames or 1000 joints look plausible alone, but
    // together they ask for 1000 * 1000 joint records. The frame count, read first, stays; the
    // joint count that would multiply it is refused.
    readanim(a, "// " + std::string(2000, '-') + "\nnumFrames 1000\nnumJoints 1000\n", "big");
    EXPECT_EQ(a.o.out, "Error: Invalid num_joints: 1000\nError Reading MD5Anim:big\n");
    EXPECT_EQ(a.anim->numFrames, 1000);
    EXPECT_EQ(a.anim->numJoints, 0);
    EXPECT_EQ(a.anim->getframe(3), nullptr);
}

TEST(MD5AnimReader, StartIndexOutsideTheComponentsKeepsTheBase) {
    AnimLoad a;
    // Joint b's flags 9 ask for position x and orientation x, but its start of 1000 lies beyond
    // the two components. That does not fail the load.
    readanim(a,
             "MD5Version 10\nnumFrames 1\nnumJoints 2\nnumAnimatedComponents 2\nhierarchy {\n"
             "a -1 2 0\nb 0 9 1000\n}\nbaseframe {\n( 1 2 3 ) ( 0 0 0 )\n( 4 5 6 ) ( 0.5 0 0 )\n}\n"
             "frame 0 {\n 20 30\n}\n");
    ASSERT_TRUE(a.o.result) << a.o.out;
    const md5_joint_t* f = a.anim->getframe(0);
    EXPECT_FLOAT_EQ(f[0].pos[0], 1);
    EXPECT_FLOAT_EQ(f[0].pos[1], 20);  // flag 2: position y from component 0
    EXPECT_FLOAT_EQ(f[0].pos[2], 3);
    EXPECT_FLOAT_EQ(f[1].pos[0], 4);  // start 1000: nothing to take
    EXPECT_FLOAT_EQ(f[1].orient[0], 0.5f);
    EXPECT_FLOAT_EQ(f[1].orient[3], expectedw(0.5f, 0, 0));
}

TEST(MD5AnimReader, FramesBeforeTheirArraysAreNotStored) {
    AnimLoad a;
    // Joints declared before frames: the table comes later, without joint arrays.
    readanim(a,
             "numJoints 1\nnumFrames 2\nnumAnimatedComponents 1\nhierarchy {\na -1 1 0\n}\n"
             "baseframe {\n( 0 0 0 ) ( 0 0 0 )\n}\nframe 0 {\n 5\n}\n");
    EXPECT_TRUE(a.o.result) << a.o.out;
    EXPECT_EQ(a.anim->getframe(0), nullptr);
    Skeleton s(1);
    s[0].pos[0] = 8;
    a.anim->animateskeletoni(*s.s, 0, 0);
    EXPECT_FLOAT_EQ(s[0].pos[0], 8);
}

TEST(MD5AnimReader, NumbersRunAcrossLinesToTheEndOfTheData) {
    AnimLoad a;
    // The last number has no line feed after it; the value count lies.
    readanim(a,
             "numFrames 1\nnumJoints 1\nnumAnimatedComponents 3\nhierarchy {\na -1 7 0\n}\n"
             "baseframe {\n( 0 0 0 ) ( 0 0 0 )\n}\nframe 0 {\n 1\n\t2 3");
    ASSERT_TRUE(a.o.result) << a.o.out;
    const md5_joint_t* f = a.anim->getframe(0);
    EXPECT_FLOAT_EQ(f[0].pos[0], 1);
    EXPECT_FLOAT_EQ(f[0].pos[1], 2);
    EXPECT_FLOAT_EQ(f[0].pos[2], 3);

    // Five values are declared and one is given. The base of 9 would show if the reader fell back
    // on it. So a declared component missing from the data counts as 0, whereas a start index
    // outside the declared components keeps the base.
    AnimLoad b;
    readanim(b,
             "numFrames 1\nnumJoints 1\nnumAnimatedComponents 5\nhierarchy {\na -1 7 0\n}\n"
             "baseframe {\n( 9 9 9 ) ( 0 0 0 )\n}\nframe 0 {\n 1");
    ASSERT_TRUE(b.o.result) << b.o.out;
    EXPECT_FLOAT_EQ(b.anim->getframe(0)[0].pos[0], 1);
    EXPECT_FLOAT_EQ(b.anim->getframe(0)[0].pos[1], 0);  // never given: the buffer's zero
}

}  // namespace
