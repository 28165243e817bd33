// The fighter's shared body: MD5 mesh and motions, outfit textures, heads and hands,
// under the names the fighter definition loads them by (fight/base/actortables3.h).
#include <cstdio>
#include <string>

#include "assetsink.h"
#include "fight/base/actortables3.h"
#include "fighter_body.h"
#include "fighter_motion.h"
#include "fighter_parts.h"
#include "fighter_skins.h"

using namespace assetgen;

namespace {

// Writes the fighter's files by pairing paths from the game's actor tables with data from the
// fighter builders, so the game and this tool share one set of names. The helper fills a table's
// format string with one name, or with two when b is given; the format needs exactly that many
// string placeholders, and a result over 255 characters is cut short.
std::string formatted(const char* format, const char* a, const char* b = nullptr) {
    char out[256];
    if (b) std::snprintf(out, sizeof out, format, a, b);
    else std::snprintf(out, sizeof out, format, a);
    return out;
}

}  // namespace

KESTU_ASSET_GENERATOR(fighter_model) {
    sink.addText(kActorBodyMesh, fighter::bodyMd5Mesh(fighter::buildBody(), "actor_01_dif_kestu1"));
    sink.addText(kActorFarBodyMesh,
                 fighter::bodyMd5Mesh(fighter::buildBody(fighter::BodyDetail::kFar), "actor_01_dif_kestu1"));
}

KESTU_ASSET_GENERATOR(fighter_anims) {
    // One animation frame per game tick.
    for (const fighter::Motion& m : fighter::buildMotions())
        sink.addText(formatted(kActorAnimFormat, m.name.c_str()), fighter::motionMd5Anim(m.timeline, 40));
}

KESTU_ASSET_GENERATOR(fighter_textures) {
    // The index picks both the file name and the outfit, so paintOutfit() must follow the order of
    // actortexnames.
    for (int i = 0; i < kBodyTextureCount; ++i) sink.addPng(actortexnames[i], fighter::paintOutfit(i));
}

KESTU_ASSET_GENERATOR(fighter_parts) {
    using fighter::BodyDetail;
    // Both passes use the same folder and part names, so only the format string keeps a far mesh's
    // path apart from the full one.
    for (BodyDetail d : {BodyDetail::kFull, BodyDetail::kFar}) {
        const bool far = d == BodyDetail::kFar;
        for (int i = 0; i < kHeadCount; ++i)
            sink.addText(formatted(far ? kFarHeadMeshFormat : kHeadMeshFormat, "GL3DData/", nameheads[i]),
                         fighter::headFixmesh(i, d));
        // Left and right hands have separate name tables and counts; the flag passed to
        // handFixmesh() must match the table used.
        for (int i = 0; i < kLeftHandCount; ++i)
            sink.addText(formatted(far ? kFarLeftHandMeshFormat : kLeftHandMeshFormat, "GL3DData/", namehandls[i]),
                         fighter::handFixmesh(true, i, d));
        for (int i = 0; i < kRightHandCount; ++i)
            sink.addText(formatted(far ? kFarRightHandMeshFormat : kRightHandMeshFormat, "GL3DData/", namehandrs[i]),
                         fighter::handFixmesh(false, i, d));
    }
}
