#include "app/run/gallery.h"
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
#include "engine3d/g3modelskin.h"
#include "engine3d/math3d.h"
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/base/actortables3.h"
#include "graphics/graph20.h"
#include "graphics/graphtexture.h"
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_view.h"
#include "platform/gl/image.h"
#include "platform/base/log.h"
#include "resources/loader.h"

namespace {

// Studio clears to this colour and finish() looks for it to find blank pictures, so both must read
// the same constant.
const cGraphColor kBackdrop{255, 92, 98, 110};

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    // The length test comes first: s.size() - n would wrap round for a name shorter than the tail.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// "GL3DData/pt/bin.fixmesh" -> "GL3DData_pt_bin"
std::string flatName(const std::string& entry) {
    // The folders stay in the name so that entries with the same base name in different folders do
    // not overwrite each other. An entry without a dot is kept whole, as rfind() gives npos.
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

// The texture for a mesh: the game's pairing, else a texture of the same base
// name anywhere in the archive, else none (the caller uses a checker).
std::string textureFor(const std::string& mesh, const std::vector<std::string>& names) {
    auto it = meshTextures().find(mesh);
    if (it != meshTextures().end()) return it->second;
    if (mesh.find("/head01_") != std::string::npos || mesh.find("/hand01_") != std::string::npos)
        return actortexnames[0];
    const std::string base = baseName(mesh);
    for (const std::string& n : names)
        if (endsWith(n, ".png") && baseName(n) == base) return n;
    return {};
}

// An axis-aligned box grown point by point. It starts inside out, so the first point sets both
// corners: after one point at x 5, lo[0] and hi[0] are both 5.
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
        // r is half the box's diagonal, the radius of a sphere round it. The floor keeps the
        // distance above zero for a box that is a single point.
        r = std::max(std::sqrt(r), 0.01f);
        const float fovy = 35.0f;
        // A sphere just fits the vertical opening angle at r / sin(fovy / 2); 1.15 leaves a
        // margin. A box 2 by 2 by 2 has r 1.73, which gives d 6.62, a near plane at 3.16 and a far
        // one at 10.09.
        const float d = 1.15f * r / std::sin(fovy * 0.5f * kPi / 180.0f);
        cG3Cam cam;
        cam.rotation = eul3(-60.0f * kPi / 180.0f, 0, -35.0f * kPi / 180.0f);
        float proj[16], viewm[16];
        gluPerspective_(fovy, float(graph_.width) / float(graph_.height), std::max(d - 2 * r, 0.01f), d + 2 * r, proj);
        const float offset[3] = {0, 0, -d};
        getviewmatrix(cam, c, offset, viewm);
        graph_.beginDraw();
        graph_.ClearColor(kBackdrop);
        // GL clears the depth buffer only while depth writes are on, so the mask is set before the
        // clear.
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
        blank = true;
        // Colours must match exactly and alpha is ignored; the scan stops at the first pixel that
        // differs.
        for (size_t i = 0; i < img.rgba.size() && blank; i += 4)
            blank = img.rgba[i] == kBackdrop.r && img.rgba[i + 1] == kBackdrop.g && img.rgba[i + 2] == kBackdrop.b;
        if (engine::writePngFile(dir_ + "/" + file, img)) return true;
        engine::logError("gallery: cannot write %s/%s", dir_.c_str(), file.c_str());
        return false;
    }

private:
    engine::GLView& view_;
    std::string dir_;
    // Declared before loader_, so the graph is built before the loader that is given its address,
    // and destroyed after it.
    cGraph20 graph_;
    cLoader loader_;
};

// A neutral checker for meshes without a texture of their own.
cGraphTexture* makeChecker(std::string& tmpfile) {
    char tmpl[] = "/tmp/kestu-checker-XXXXXX.png";
    // The 4 is the length of the suffix .png, which mkstemps() leaves in place. Only the unique
    // name is needed, so the descriptor is closed at once and the file written by name.
    int fd = mkstemps(tmpl, 4);
    if (fd < 0) return nullptr;
    ::close(fd);
    // Set before the write, so the caller can remove the file even when that fails.
    tmpfile = tmpl;
    engine::Image img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Squares of 8 pixels: x 0, y 0 gives 0, a dark 120; x 8, y 0 gives 1, a light 200.
            uint8_t v = ((x / 8 + y / 8) & 1) ? 200 : 120;
            uint8_t* p = &img.rgba[size_t(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    if (!engine::writePngFile(tmpfile, img)) return nullptr;
    return new cGraphTexture("checker", tmpfile.c_str(), false);
}

struct Tally {
    int textures = 0, meshes = 0, poses = 0, blank = 0, failed = 0;
};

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
        // A texture that is not valid is handed back to the loader, and the mesh falls through to
        // the checker.
        if (tex && !tex->valid()) {
            s.loader().unloadTexture(tex);
            tex = nullptr;
        }
        if (!tex) {
            if (!checker) checker = makeChecker(checkerFile);
            tex = checker;
        }
        bool blank = true;
        if (box.empty()) {
            engine::logError("gallery: mesh %s has no vertices", n.c_str());
            // An empty box would give an infinite radius, as its half sides of -1e30 overflow when
            // squared. A cube from -1 to 1 takes its place, and the picture is still made and
            // counted.
            const float lo[3] = {-1, -1, -1}, hi[3] = {1, 1, 1};
            box.add(lo);
            box.add(hi);
        }
        s.begin(box);
        s.bind(tex);
        m->draw(s.graph());
        if (!s.finish("mesh_" + flatName(n) + ".png", blank)) ++t.failed;
        else ++t.meshes;
        if (blank) {
            engine::logError("gallery: mesh %s rendered blank", n.c_str());
            ++t.blank;
        }
        // The checker is shared by the whole loop and released once after it; other textures go
        // back to the loader here.
        if (tex != checker) s.loader().unloadTexture(tex);
        releasegraphobj(m);
    }
    if (checker) releasegraphobj(checker);
    if (!checkerFile.empty()) std::remove(checkerFile.c_str());
}

// Three costumes that differ in body, head and silhouette.
struct Look {
    const char* name;
    int costume;
};
// The numbers are rows of costumeinfos, which gives the body texture and head; the names only
// label files and log messages.
const Look kLooks[] = {{"tigerboy", 0}, {"sevenman", 5}, {"metalman", 9}};

// The files the fighter is made of, for the looks shown; empty when all exist.
std::vector<std::string> missingFighterFiles() {
    auto& fu = engine::FileUtils::instance();
    std::vector<std::string> need = {kActorBodyMesh};
    char name[256];
    for (const char* a : actoranimnames) {
        std::snprintf(name, sizeof name, kActorAnimFormat, a);
        need.push_back(name);
    }
    for (const Look& l : kLooks) {
        const sCostumeInfo& c = costumeinfos[l.costume];
        need.push_back(actortexnames[c.bodytex]);
        std::snprintf(name, sizeof name, kHeadMeshFormat, "GL3DData/", nameheads[c.head]);
        need.push_back(name);
    }
    std::vector<std::string> missing;
    for (const std::string& n : need)
        if (!fu.isFileExist(n)) missing.push_back(n);
    return missing;
}

// One camera for every pose: the bind pose's box with room to move.
bool fighterBox(const cG3ModelSkin& skin, Box& box) {
    for (int32_t m = 0; m < skin.num_meshes; ++m)
        for (int32_t v = 0; v < skin.numverts[m]; ++v) box.add(skin.positions[m][v]);
    if (box.empty()) return false;
    // The margins are worked out before a corner moves. An x width of 1 grows by 0.15 + 0.1 on
    // each side to 1.5; z gets only 2 percent a side, so 1.8 becomes 1.872.
    const float grow[3] = {0.15f * (box.hi[0] - box.lo[0]) + 0.1f, 0.15f * (box.hi[1] - box.lo[1]) + 0.1f,
                           0.02f * (box.hi[2] - box.lo[2])};
    for (int k = 0; k < 3; ++k) {
        box.lo[k] -= grow[k];
        box.hi[k] += grow[k];
    }
    return true;
}

// The fighter in every action state of the definition, in three costumes,
// each pose the middle frame of its state.
void writePoses(Studio& s, cActor3& fighter, const Box& box, Tally& t) {
    const cActorData3& data = *fighter.actordata;
    for (const Look& look : kLooks) {
        const sCostumeInfo& c = costumeinfos[look.costume];
        fighter.bodytex = c.bodytex;
        fighter.head = c.head;
        for (const sActor3StateRow& row : actorstaterows) {
            const sActor3StateInfo* info = data.stateinfo(row.state);
            // A state the loaded data has no entry for gets no picture and counts as no failure.
            if (!info) continue;
            // The division is in whole numbers: 7 frames from frame 10 give 10 + 3, so frame 13.
            fighter.pose(*info, info->firstframe + float(info->frames / 2), true);
            s.begin(box);
            fighter.draw(s.graph());
            char file[96];
            std::snprintf(file, sizeof file, "fighter_%s_state%02d.png", look.name, row.state);
            bool blank = true;
            if (!s.finish(file, blank)) ++t.failed;
            else ++t.poses;
            if (blank) {
                engine::logError("gallery: fighter %s in state %d rendered blank", look.name, row.state);
                ++t.blank;
            }
        }
    }
}

void writeFighter(Studio& s, Tally& t) {
    const std::vector<std::string> missing = missingFighterFiles();
    // Skipping is no failure: t.failed stays as it is, so an archive without the fighter can still
    // give exit code 0.
    if (!missing.empty()) {
        std::printf("gallery: fighter skipped (%s and %zu more missing from the archive)\n", missing[0].c_str(),
                    missing.size() - 1);
        return;
    }
    auto* data = new cActorData3();
    data->load(s.loader());
    // Outside a fight the fighter has no body: it only poses and draws.
    auto* fighter = new cActor3();
    fighter->actordata = data;
    fighter->type = &actortypes[AT_TIGER];
    fighter->load(s.loader());
    Box box;
    if (!fighter->skininst || !fighterBox(*fighter->skininst, box)) {
        engine::logError("gallery: the fighter's skin has no vertices");
        ++t.failed;
    } else {
        writePoses(s, *fighter, box, t);
    }
    // The fighter points to data, so it is released first.
    releaseref(fighter);
    releaseref(data);
}

}  // namespace

// Gives 1 when the folder cannot be made or anything failed; blank pictures are reported but alone
// leave the result at 0.
int runGallery(engine::GLView& view, const std::string& dir) {
    if (!engine::makeDirectories(dir)) {
        engine::logError("cannot create the gallery folder %s", dir.c_str());
        return 1;
    }
    const std::vector<std::string> names = engine::FileUtils::instance().archiveNames();
    Tally t;
    writeTextures(names, dir, t);
    {
        // The block ends the Studio, with its graph and loader, before the summary, while the view
        // still exists.
        Studio s(view, dir);
        writeMeshes(s, names, t);
        writeFighter(s, t);
        s.loader().review();
    }
    std::printf("gallery: %d textures, %d meshes, %d fighter poses written to %s (%d blank, %d failed)\n", t.textures,
                t.meshes, t.poses, dir.c_str(), t.blank, t.failed);
    return t.failed ? 1 : 0;
}
