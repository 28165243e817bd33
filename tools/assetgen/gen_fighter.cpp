// The fighter's shared body: MD5 mesh and motions, outfit textures, heads and hands.
#include <string>

#include "assetsink.h"
#include "fighter_body.h"
#include "fighter_motion.h"
#include "fighter_parts.h"
#include "fighter_skins.h"

using namespace assetgen;

KESTU_ASSET_GENERATOR(fighter_model) {
    fighter::SkinnedMesh body = fighter::buildBody();
    sink.addText("GL3DData/models/actor_04_body_v2.md5mesh", fighter::bodyMd5Mesh(body, "actor_01_dif_kestu1"));
}

KESTU_ASSET_GENERATOR(fighter_anims) {
    // One animation frame per game tick.
    for (const fighter::Motion& m : fighter::buildMotions())
        sink.addText("GL3DData/models/" + m.name + ".md5anim", fighter::motionMd5Anim(m.timeline, 40));
}

KESTU_ASSET_GENERATOR(fighter_textures) {
    for (int i = 0; i < 19; ++i)
        sink.addPng(std::string("GL3DData/t/actor_01_dif_") + fighter::kOutfits[i].file + ".png", fighter::paintOutfit(i));
}

KESTU_ASSET_GENERATOR(fighter_parts) {
    // Loaded by the fighter definition as GL3DData/pt/head01_<suffix>.fixmesh and
    // GL3DData/pt/hand01_L<suffix>.fixmesh / hand01_R<suffix>.fixmesh.
    for (int i = 0; i < fighter::kHeadCount; ++i)
        sink.addText(std::string("GL3DData/pt/head01_") + fighter::kHeadSuffix[i] + ".fixmesh", fighter::headFixmesh(i));
    for (int i = 0; i < fighter::kLeftHandCount; ++i)
        sink.addText(std::string("GL3DData/pt/hand01_L") + fighter::kLeftHandSuffix[i] + ".fixmesh",
                     fighter::handFixmesh(true, i));
    for (int i = 0; i < fighter::kRightHandCount; ++i)
        sink.addText(std::string("GL3DData/pt/hand01_R") + fighter::kRightHandSuffix[i] + ".fixmesh",
                     fighter::handFixmesh(false, i));
}
