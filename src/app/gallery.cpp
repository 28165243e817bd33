/*
 * Renders the contents of the archive to PNG files for looking over: textures are decoded and
 * written out again, fixed meshes are drawn once, and the fighter is posed in the listed action
 * states in three costumes. runGallery() writes the textures without any drawing, then makes one
 * Studio that the meshes and the fighter share. A picture takes begin(), bind(), the draw calls
 * and finish() in that order, since begin() clears the frame and finish() reads it back. The
 * writers add to one Tally, which decides the exit code.
 */
#include "app/gallery.h"
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "engine3d/g3cam.h"
#include "engine3d/g3defmodel.h"
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "engine3d/g3modelskeleton.h"
#include "engine3d/g3modelskin.h"
#include "engine3d/math3d.h"
#include "graphics/graph20.h"
#include "graphics/graphtexture.h"
#include "platform/file_utils.h"
#include "platform/gl_view.h"
#include "platform/image.h"
#include "platform/log.h"
#include "resources/loader.h"

namespace {

constexpr float kPi = 3.14159265f;
const cGraphColor kBackdrop{255, 92, 98, 110};

// The length test has to come first: for a name shorter than the tail, s.size() - n would wrap
// around to a huge offset.
bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// "GL3DData/pt/bin.fixmesh" -> "GL3DData_pt_bin"
std::string flatName(const std::string& entry) {
    // The folders stay in the name so that textures of the same base name in two folders do not
    // overwrite each other. Without a dot rfind gives npos and the whole entry is kept.
    std::string s = entry.substr(0, entry.rfind('.'));
    std::replace(s.begin(), s.end(), '/', '_');
    return s;
}

std::string baseName(const std::string& entry) {
    size_t slash = entry.rfind('/');
    std::string s = slash == std::string::npos ? entry : entry.substr(slash + 1);
    return s.substr(0, s.rfind('.'));
}

// Textures the game draws each mesh with (props and items of the fight, the
// street and dojo pieces); the fighter's attachments wear the body texture.
const std::map<std::string, std::string>& meshTextures() {
    static const std::map<std::string, std::string> m = {
        {"GL3DData/pt/bin.fixmesh", "GL3DData/models/str_bin2.png"},
        {"GL3DData/pt/phone.fixmesh", "GL3DData/models/phonestation2.png"},
        {"GL3DData/pt/vendor.fixmesh", "GL3DData/models/st_vend01.png"},
        {"GL3DData/pt/taxi01_taximesh.fixmesh", "GL3DData/t/map_taxi01_lod0_256.png"},
        {"GL3DData/pt/van1_vanmesh.fixmesh", "GL3DData/t/map_van01_lod0.png"},
        {"GL3DData/item/items01_bull3.fixmesh", "GL3DData/item/bullet.png"},
        {"GL3DData/item/items01_bull3a.fixmesh", "GL3DData/item/bullet.png"},
        {"GL3DData/item/items01_bull5.fixmesh", "GL3DData/item/bullet.png"},
        {"GL3DData/item/items01_bull5a.fixmesh", "GL3DData/item/bullet.png"},
        {"GL3DData/item/items01_bull8.fixmesh", "GL3DData/item/bullet.png"},
        {"GL3DData/item/items01_bull8a.fixmesh", "GL3DData/item/bullet.png"},
        {"GL3DData/item/items01_coke6.fixmesh", "GL3DData/item/coke.png"},
        {"GL3DData/item/items01_coke8.fixmesh", "GL3DData/item/coke.png"},
        {"GL3DData/item/items01_grenade.fixmesh", "GL3DData/item/grenade.png"},
        {"GL3DData/item/items01_money.fixmesh", "GL3DData/item/bills.png"},
        {"GL3DData/item/items01_mush1.fixmesh", "GL3DData/item/mushroom1.png"},
        {"GL3DData/item/items01_mush2.fixmesh", "GL3DData/item/mushroom2.png"},
        {"GL3DData/item/items01_hado.fixmesh", "GL3DData/item/hado.png"},
        {"GL3DData/bg/road_ground1.fixmesh", "GL3DData/bg/road_1b.png"},
        {"GL3DData/bg/road_ground2.fixmesh", "GL3DData/bg/road_1c.png"},
        {"GL3DData/bg/road_ground3.fixmesh", "GL3DData/bg/brickground8x45.png"},
        {"GL3DData/bg/road_wall1.fixmesh", "GL3DData/bg/rockwall_1.png"},
        {"GL3DData/bg/dojo_wall1.fixmesh", "GL3DData/bg/dojo_wall1.png"},
        {"GL3DData/bg/dojo_ground1.fixmesh", "GL3DData/bg/dojo_tatame.png"},
    };
    return m;
}

// Used when a head or hand is drawn on its own. In writeFighter() the same meshes are drawn with
// the body texture of the costume instead.
const char* const kTigerBody = "GL3DData/t/actor_01_dif_kestu1.png";

// The texture for a mesh: the game's pairing, else a texture of the same base
// name anywhere in the archive, else none (the caller uses a checker).
std::string textureFor(const std::string& mesh, const std::vector<std::string>& names) {
    auto it = meshTextures().find(mesh);
    if (it != meshTextures().end()) return it->second;
    if (mesh.find("/head01_") != std::string::npos || mesh.find("/hand01_") != std::string::npos) return kTigerBody;
    // If several folders hold a texture of this base name, the first one in archive order is
    // taken.
    const std::string base = baseName(mesh);
    for (const std::string& n : names)
        if (endsWith(n, ".png") && baseName(n) == base) return n;
    return {};
}

// A bounding box that starts inside out, so the first point added becomes both corners. add()
// always updates the three axes together, which is why empty() needs to look at the first axis
// only.
struct Box {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    void add(const float* p) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    bool empty() const { return lo[0] > hi[0]; }
};

// One render target and device for every picture.
class Studio {
public:
    // The frame size is taken once, here, and begin() derives the aspect ratio from it, so the
    // view has to keep its size while the Studio is in use.
    Studio(engine::GLView& v, const std::string& dir) : view_(v), dir_(dir), loader_(&graph_) {
        graph_.open(float(v.frameWidth()), float(v.frameHeight()), 1, 1, L"");
        graph_.width = v.frameWidth();
        graph_.height = v.frameHeight();
    }
    cLoader& loader() { return loader_; }
    cGraph20& graph() { return graph_; }

    // A three-quarter view from the front right and above, framing box.
    void begin(const Box& box) {
        float c[3], r = 0;
        for (int k = 0; k < 3; ++k) {
            c[k] = 0.5f * (box.lo[k] + box.hi[k]);
            float h = 0.5f * (box.hi[k] - box.lo[k]);
            r += h * h;
        }
        // r is now half the diagonal of the box, the radius of the sphere around it, so the box
        // fits from whatever side it is seen. The lower limit keeps a box of a single point from
        // giving a distance of zero.
        r = std::max(std::sqrt(r), 0.01f);
        const float fovy = 35.0f;
        // A sphere of radius r just touches the edges of the view at r / sin(fovy / 2); the factor
        // 1.15 leaves a margin. For a box of 2 x 2 x 2, r is 1.73 and d is 1.15 * 1.73 / 0.301,
        // about 6.6.
        const float d = 1.15f * r / std::sin(fovy * 0.5f * kPi / 180.0f);
        cG3Cam cam;
        cam.rotation = eul3(-60.0f * kPi / 180.0f, 0, -35.0f * kPi / 180.0f);
        float proj[16], viewm[16];
        // The sphere reaches from d - r to d + r, so planes at twice the radius leave room for a
        // pose that leans out of the box. In the example above they lie at about 3.2 and 10.1.
        gluPerspective_(fovy, float(graph_.width) / float(graph_.height), std::max(d - 2 * r, 0.01f), d + 2 * r,
                        proj);
        const float offset[3] = {0, 0, -d};
        getviewmatrix(cam, c, offset, viewm);
        graph_.beginDraw();
        graph_.ClearColor(kBackdrop);
        // Depth writes must be on before the clear: OpenGL leaves the depth buffer as it is while
        // the depth mask is off, and the previous picture would then hide parts of this one.
        graph_.DepthMask(true);
        graph_.ClearBuffer(true, true);
        graph_.Set3D();
        graph_.setcolor({255, 255, 255, 255});
        graph_.setprojviewmatrix(proj, viewm);
        float id[16];
        matrix_identity(id);
        graph_.MultMatrixf(id);
    }
    void bind(cGraphTexture* t) {
        graph_._glBindTexture(t);
        graph_.curtexture = t;
    }
    // Writes the frame; false when it cannot. blank is set when nothing but
    // the backdrop was drawn.
    bool finish(const std::string& file, bool& blank) {
        graph_.endDraw();
        engine::Image img;
        if (!view_.readPixels(img)) {
            engine::logError("gallery: cannot read back the picture for %s", file.c_str());
            return false;
        }
        // blank gets its value only after the frame has been read back; on a failed read it keeps
        // what the caller put in, which is true for both writers.
        blank = true;
        // The loop stops at the first pixel that differs from the backdrop, so it runs through the
        // whole picture only when that is blank. Alpha is not compared.
        for (size_t i = 0; i < img.rgba.size() && blank; i += 4)
            blank = img.rgba[i] == kBackdrop.r && img.rgba[i + 1] == kBackdrop.g && img.rgba[i + 2] == kBackdrop.b;
        if (engine::writePngFile(dir_ + "/" + file, img)) return true;
        engine::logError("gallery: cannot write %s/%s", dir_.c_str(), file.c_str());
        return false;
    }

private:
    engine::GLView& view_;
    std::string dir_;
    // Must stay declared before loader_, which is constructed with its address; members are built
    // in this order and destroyed in reverse, so the loader never outlives the graph.
    cGraph20 graph_;
    cLoader loader_;
};

// A neutral checker for meshes without a texture of their own.
cGraphTexture* makeChecker(std::string& tmpfile) {
    char tmpl[] = "/tmp/kestu-checker-XXXXXX.png";
    // The 4 is the length of ".png", which mkstemps keeps while it replaces the X's in tmpl. It
    // also creates the file, so the name is unique, and only the name is needed afterwards.
    int fd = mkstemps(tmpl, 4);
    if (fd < 0) return nullptr;
    ::close(fd);
    // Handed to the caller before the picture is written, so that the file can be removed even if
    // a step below fails.
    tmpfile = tmpl;
    engine::Image img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Squares of 8 pixels alternate between two greys: x = 8, y = 0 gives 1 + 0, odd, so
            // 200; x = 8, y = 8 gives 1 + 1, even, so 120.
            uint8_t v = ((x / 8 + y / 8) & 1) ? 200 : 120;
            uint8_t* p = &img.rgba[size_t(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    if (!engine::writePngFile(tmpfile, img)) return nullptr;
    return new cGraphTexture("checker", tmpfile.c_str(), false);
}

// Running totals over all writers. blank is counted next to the other fields, so a blank mesh that
// was written adds to meshes as well; only failed changes the exit code.
struct Tally {
    int textures = 0, meshes = 0, poses = 0, blank = 0, failed = 0;
};

// Copies textures by decoding and encoding them again, so a texture that cannot be decoded shows
// up here as a failure. It is logged and counted, and the rest still get written.
void writeTextures(const std::vector<std::string>& names, const std::string& dir, Tally& t) {
    auto& fu = engine::FileUtils::instance();
    for (const std::string& n : names) {
        if (!endsWith(n, ".png")) continue;
        std::vector<uint8_t> bytes;
        engine::Image img;
        std::string err;
        const std::string file = dir + "/tex_" + flatName(n) + ".png";
        if (!fu.getData(n, bytes) || !engine::decodePng(bytes.data(), bytes.size(), img, &err)) {
            engine::logError("gallery: texture %s cannot be decoded: %s", n.c_str(), err.c_str());
            ++t.failed;
            continue;
        }
        if (!engine::writePngFile(file, img)) {
            engine::logError("gallery: cannot write %s", file.c_str());
            ++t.failed;
            continue;
        }
        ++t.textures;
    }
}

// Draws each mesh alone, framed by its own box, so the pictures do not share a scale: a bullet
// fills as much of the frame as a van.
void writeMeshes(Studio& s, const std::vector<std::string>& names, Tally& t) {
    std::string checkerFile;
    cGraphTexture* checker = nullptr;
    for (const std::string& n : names) {
        if (!endsWith(n, ".fixmesh")) continue;
        cG3DefModel* m = s.loader().loadFixModel(n.c_str());
        Box box;
        for (int32_t i = 0; i < m->vertexcount; ++i) box.add(m->positions[i]);
        const std::string texname = textureFor(n, names);
        cGraphTexture* tex = texname.empty() ? nullptr : s.loader().loadTexture(texname.c_str(), true);
        // A texture that did not load is given back to the loader at once, and the mesh falls
        // through to the checker like one without a texture.
        if (tex && !tex->valid()) {
            s.loader().unloadTexture(tex);
            tex = nullptr;
        }
        if (!tex) {
            // Made at the first mesh that needs it and then shared, so an archive with a texture
            // for every mesh writes no temporary file.
            if (!checker) checker = makeChecker(checkerFile);
            tex = checker;
        }
        bool blank = true;
        if (box.empty()) {
            engine::logError("gallery: mesh %s has no vertices", n.c_str());
            const float lo[3] = {-1, -1, -1}, hi[3] = {1, 1, 1};
            box.add(lo);
            box.add(hi);
        }
        s.begin(box);
        s.bind(tex);
        m->draw(s.graph());
        if (!s.finish("mesh_" + flatName(n) + ".png", blank)) ++t.failed;
        else ++t.meshes;
        // A blank picture is still written and does not count as failed; it is logged so that
        // someone looks at the mesh.
        if (blank) {
            engine::logError("gallery: mesh %s rendered blank", n.c_str());
            ++t.blank;
        }
        // The shared checker is left out here because later meshes still use it; it is released
        // once, after the loop.
        if (tex != checker) s.loader().unloadTexture(tex);
        releasegraphobj(m);
    }
    if (checker) releasegraphobj(checker);
    if (!checkerFile.empty()) std::remove(checkerFile.c_str());
}

// The action states of the fighter: number, animation (index into kAnims),
// first frame and length.
struct PoseRow {
    int state, anim, first, frames;
};
// The state number only names the picture, and the numbers have gaps (there is no 50 or 54), so
// rows must not be looked up by position.
const PoseRow kStates[] = {
    {0, 1, 85, 1},   {1, 7, 55, 15},  {2, 0, 45, 20},  {3, 0, 15, 20},  {4, 5, 6, 3},    {5, 5, 9, 2},
    {6, 5, 16, 3},   {7, 5, 19, 2},   {8, 5, 26, 3},   {9, 5, 29, 2},   {10, 5, 36, 3},  {11, 5, 39, 2},
    {12, 5, 46, 3},  {13, 5, 49, 2},  {14, 5, 56, 3},  {15, 5, 59, 2},  {16, 5, 66, 3},  {17, 5, 69, 2},
    {18, 6, 54, 5},  {19, 6, 59, 4},  {20, 6, 39, 5},  {21, 6, 44, 4},  {22, 6, 24, 5},  {23, 6, 29, 4},
    {24, 6, 9, 5},   {25, 6, 14, 4},  {26, 6, 54, 5},  {27, 6, 59, 4},  {28, 1, 92, 14}, {29, 1, 77, 14},
    {30, 1, 59, 14}, {31, 2, 57, 10}, {32, 2, 66, 10}, {33, 0, 190, 10}, {34, 0, 195, 10}, {35, 0, 160, 10},
    {36, 0, 110, 8}, {37, 0, 195, 10}, {38, 0, 110, 3}, {39, 0, 113, 5}, {40, 8, 10, 12}, {41, 8, 26, 12},
    {42, 1, 31, 3},  {43, 1, 34, 3},  {44, 1, 38, 8},  {45, 1, 45, 11}, {46, 0, 75, 5},  {47, 0, 185, 5},
    {48, 1, 5, 20},  {49, 0, 18, 8},  {51, 1, 25, 30}, {52, 2, 5, 30},  {53, 2, 35, 20}, {55, 2, 30, 24},
    {56, 4, 32, 4},  {57, 4, 39, 7},
};
// The anim column of kStates points into this list by position, so a name that moves or is
// inserted shifts the animation of every row behind it.
const char* const kAnims[9] = {"actor_04_seq_v2",       "actor_06_body_v1_2_A1", "actor_06_seq_punchs",
                               "actor_06_seq_kicks",    "actor_06_seq_moves",    "actor_06_seq_punchs_v2",
                               "actor_06_seq_kicks_v2", "actor_06_seq_moves_v2", "actor_07_neck_v1"};

// Three costumes that differ in body, head and silhouette.
struct Look {
    const char* name;
    const char* body;
    const char* head;
};
const Look kLooks[] = {
    {"tigerboy", "GL3DData/t/actor_01_dif_kestu1.png", "GL3DData/pt/head01_3_H2.fixmesh"},
    {"sevenman", "GL3DData/t/actor_01_dif_seven.png", "GL3DData/pt/head01_3_H15.fixmesh"},
    {"metalman", "GL3DData/t/actor_01_dif_matela.png", "GL3DData/pt/head01_3_H1.fixmesh"},
};
const char* const kLeftHand = "GL3DData/pt/hand01_L.fixmesh";
const char* const kRightHand = "GL3DData/pt/hand01_R.fixmesh";
// Positions in the joint array of the skeleton read from kBodyMesh, so they hold for that mesh
// only.
constexpr int kHeadJoint = 11, kRightHandJoint = 14, kLeftHandJoint = 17;
const char* const kBodyMesh = "GL3DData/models/actor_04_body_v2.md5mesh";

// Hangs a rigid mesh on one joint. Only this joint's own transform is applied, none of its
// parents', so it has to be relative to the whole figure already. The push and pop keep it from
// moving the next attachment. No texture is bound here, so the mesh wears what the caller bound
// last.
void drawAttachment(cGraph20& g, const cG3ModelSkeleton& sk, int joint, cG3DefModel* m) {
    if (!m || joint >= sk.num_joints) return;
    float mat[16];
    Quat_toMat4(sk.joints[joint].orient, sk.joints[joint].pos, mat);
    g.PushMatrix();
    g.MultMatrixf(mat);
    m->draw(g);
    g.PopMatrix();
}

void writeFighter(Studio& s, Tally& t) {
    auto& fu = engine::FileUtils::instance();
    std::vector<const char*> missing;
    if (!fu.isFileExist(kBodyMesh)) missing.push_back(kBodyMesh);
    for (const char* a : kAnims)
        if (!fu.isFileExist(std::string("GL3DData/models/") + a + ".md5anim")) missing.push_back(a);
    for (const Look& l : kLooks) {
        if (!fu.isFileExist(l.body)) missing.push_back(l.body);
        if (!fu.isFileExist(l.head)) missing.push_back(l.head);
    }
    // An archive without these files is not an error: the fighter is skipped with a message,
    // failed stays as it is and the other pictures still count.
    if (!missing.empty()) {
        std::printf("gallery: fighter skipped (%s and %zu more missing from the archive)\n", missing[0],
                    missing.size() - 1);
        return;
    }
    cLoader& L = s.loader();
    auto* defSkel = new cG3DefModelSkeleton("skeleton1");
    auto* defSkin = new cG3DefModelSkin("skin1");
    L.readMD5Model(kBodyMesh, *defSkel, *defSkin);
    defSkin->optimize();
    cG3DefSkeletonAni* anims[9];
    for (int i = 0; i < 9; ++i) {
        anims[i] = new cG3DefSkeletonAni(kAnims[i]);
        L.ReadMD5Anim((std::string("GL3DData/models/") + kAnims[i] + ".md5anim").c_str(), *anims[i]);
    }
    // The definitions hold what was read from the files. The clone and the skin made here are the
    // working copies that every pose overwrites, so one set serves all costumes.
    cG3ModelSkeleton* sk = defSkel->clone();
    auto* skin = new cG3ModelSkin("gallery", *defSkin);
    cG3DefModel* lhand = L.loadFixModel(kLeftHand);
    cG3DefModel* rhand = L.loadFixModel(kRightHand);

    // One camera for every pose: the bind pose's box with room to move.
    skin->modifyskin(*defSkin, *sk);
    // The box must be measured before the loop below animates sk, while the skeleton is still in
    // its bind pose. Using it for every picture keeps the fighter at one scale across states and
    // costumes.
    Box box;
    for (int32_t m = 0; m < skin->num_meshes; ++m)
        for (int32_t v = 0; v < skin->numverts[m]; ++v) box.add(skin->positions[m][v]);
    if (box.empty()) {
        engine::logError("gallery: the fighter's skin has no vertices");
        ++t.failed;
    } else {
        // Room for limbs goes mostly to the first two axes: a width of 1.0 grows by 0.25 on either
        // side, while a height of 1.8 on the third axis grows by only 0.036.
        const float grow[3] = {0.15f * (box.hi[0] - box.lo[0]) + 0.1f, 0.15f * (box.hi[1] - box.lo[1]) + 0.1f,
                               0.02f * (box.hi[2] - box.lo[2])};
        for (int k = 0; k < 3; ++k) {
            box.lo[k] -= grow[k];
            box.hi[k] += grow[k];
        }
        for (const Look& look : kLooks) {
            cGraphTexture* body = L.loadTexture(look.body, true);
            cG3DefModel* head = L.loadFixModel(look.head);
            for (const PoseRow& row : kStates) {
                const cG3DefSkeletonAni* a = anims[row.anim];
                // The middle of the action, rounded down: state 1 starts at 55 and lasts 15
                // frames, so it shows 55 + 7 = 62. A single frame shows itself.
                const int f = row.first + row.frames / 2;
                // The root stays at the origin, as in the fight; the rest follows the frame.
                if (const md5_joint_t* F = a->getframe(f); F && sk->num_joints > 0) {
                    for (int k = 0; k < 3; ++k) sk->joints[0].pos[k] = 0;
                    for (int k = 0; k < 4; ++k) sk->joints[0].orient[k] = F[0].orient[k];
                }
                // The order matters: the skeleton takes the pose, modifyskin() bends the skin to
                // that skeleton, and only then are skin and attachments drawn, so that head and
                // hands sit on the same pose.
                a->animateskeletoni(*sk, f, 1);
                skin->modifyskin(*defSkin, *sk);
                s.begin(box);
                s.bind(body);
                skin->draw(s.graph(), *defSkin);
                drawAttachment(s.graph(), *sk, kHeadJoint, head);
                drawAttachment(s.graph(), *sk, kLeftHandJoint, lhand);
                drawAttachment(s.graph(), *sk, kRightHandJoint, rhand);
                char file[96];
                // Two digits keep the files of a costume in state order when sorted by name:
                // state02 comes before state10.
                std::snprintf(file, sizeof file, "fighter_%s_state%02d.png", look.name, row.state);
                bool blank = true;
                if (!s.finish(file, blank)) ++t.failed;
                else ++t.poses;
                if (blank) {
                    engine::logError("gallery: fighter %s in state %d rendered blank", look.name, row.state);
                    ++t.blank;
                }
            }
            // Head and body texture belong to one costume and go with it; the hands are shared by
            // all three and stay until the end.
            releasegraphobj(head);
            L.unloadTexture(body);
        }
    }
    releasegraphobj(lhand);
    releasegraphobj(rhand);
    // The working copies go before the definitions they were made from.
    releasegraphobj(skin);
    releasegraphobj(sk);
    for (cG3DefSkeletonAni* a : anims) releasegraphobj(a);
    releasegraphobj(defSkin);
    releasegraphobj(defSkel);
}

}  // namespace

// Returns 1 when the folder cannot be made or something failed to be decoded or written, otherwise
// 0. Blank pictures are reported in the closing line but do not change the result.
int runGallery(engine::GLView& view, const std::string& dir) {
    if (!engine::makeDirectories(dir)) {
        engine::logError("cannot create the gallery folder %s", dir.c_str());
        return 1;
    }
    const std::vector<std::string> names = engine::FileUtils::instance().archiveNames();
    Tally t;
    writeTextures(names, dir, t);
    {
        Studio s(view, dir);
        writeMeshes(s, names, t);
        writeFighter(s, t);
        s.loader().review();
    }
    std::printf("gallery: %d textures, %d meshes, %d fighter poses written to %s (%d blank, %d failed)\n",
                t.textures, t.meshes, t.poses, dir.c_str(), t.blank, t.failed);
    return t.failed ? 1 : 0;
}
