/*
 * Builds, holds and frees the data that fighters share: sounds, textures, head and hand meshes,
 * animations, move and state tables, attacks, AI presets and the body with its optional far
 * version. Rows of constant tables become objects stored at the same index, and the tables refer
 * to each other by those indices. Loading therefore runs in dependency order: animations before
 * the states that point to them, full meshes before their far versions, the body's skeleton before
 * the far skin checked against it. Projectile definitions are made by a separate call, because
 * their models and textures come from a field. Unloading releases it all and zeroes the counts.
 */
#include "fight/field/actordata3.h"
#include "engine3d/math3d.h"
#include "progress/userplay3.h"

#include <box2d/box2d.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine3d/g3defmodel.h"
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "fight/field/bulletdata3.h"
#include "fight/base/aichainer.h"
#include "fight/field/attackdata3.h"
#include "fight/base/b2dshapes.h"
#include "graphics/graphtexture.h"
#include "resources/loader.h"
#include "resources/soundeffect.h"
#include "fight/field/fightfield3.h"
#include "platform/base/log.h"

// The costume table has a row per costume slot of the save record.
static_assert(kCostumeCount == cUserPlay3::kCostumeCount, "one costume row per save-file slot");

namespace {

// Bind positions of two skeletons' joints match within this (the files print six decimals).
constexpr float kSameJointPos = 1e-4f;

// Builds "<root><format filled with suffix>" into out; root is the full path
// of "GL3DData/".
void meshpath(char (&out)[256], const char* format, const char* suffix) {
    // The format takes two strings in this order, root and then suffix. A result longer than the
    // buffer is cut off, not overrun.
    char root[16];
    cLoader::mkfullpathname(root, "GL3DData/");
    std::snprintf(out, sizeof out, format, root, suffix);
}

// Reads the count meshes that format names with the suffixes into out. With
// `full`, an entry that reads empty (a missing far mesh) takes the full mesh of
// the same index instead, with one more reference, so that no part goes missing.
void loadmeshlist(cLoader& L, Array<cG3DefModel*>& out, const char* format, const char* const* suffixes, int count,
                  const Array<cG3DefModel*>* full = nullptr) {
    char path[256];
    out.setsize(count);
    for (int i = 0; i < count; ++i) {
        meshpath(path, format, suffixes[i]);
        out[i] = L.loadFixModel(path);
        // The swap happens only if the full mesh has vertices itself; when both are empty, the
        // empty far mesh stays. The full list must be loaded already and hold at least count
        // entries.
        if (full && out[i]->vertexcount == 0 && (*full)[i]->vertexcount > 0) {
            releasegraphobj(out[i]);
            out[i] = (*full)[i];
            // The mesh now sits in two lists, and each list releases its entries once. With n
            // references before, it has n + 1 here, so unloading either list first leaves the
            // other's entry valid.
            ++out[i]->refcount;
        }
    }
}

// Meshes are resources (cGraphObj), definitions game objects (cObjBase).
template <class T>
void releaseall(Array<T*>& a) {
    // The element type picks the release call at compile time, so one template serves both
    // reference-counting families. Entries are cleared before the array shrinks, leaving no stale
    // pointer behind.
    for (int32_t i = 0; i < a.count; ++i) {
        if constexpr (std::is_base_of_v<cGraphObj, T>) releasegraphobj(a[i]);
        else releaseref(a[i]);
        a[i] = nullptr;
    }
    a.setsize(0);
}

// Whether a skin made for skeleton a can be posed by skeleton b: the same
// joints, each with the same parent at the same bind position.
bool sameskeleton(const cG3DefModelSkeleton& a, const cG3DefModelSkeleton& b) {
    // Two skeletons without joints do not count as the same, so an empty read can't pass as a
    // match.
    if (a.num_joints != b.num_joints || a.num_joints <= 0) return false;
    for (int32_t j = 0; j < a.num_joints; ++j) {
        const md5_joint_t &x = a.joints[j], &y = b.joints[j];
        if (x.parent != y.parent) return false;
        // Each axis is compared on its own: 0.50000 against 0.50005 passes, 0.5000 against 0.5002
        // fails. The tolerance absorbs rounding in the files, while a joint that was really moved
        // is rejected.
        for (int k = 0; k < 3; ++k)
            if (std::fabs(x.pos[k] - y.pos[k]) > kSameJointPos) return false;
    }
    return true;
}

// The far body, read with a skeleton of its own that must be the fighter's.
cG3DefModelSkin* loadfarskin(cLoader& L, const cG3DefModelSkeleton& bind) {
    // This skeleton serves only for the comparison and is released straight after it; the far skin
    // is later posed by the fighter's own skeleton. That is why joint order, parents and positions
    // have to agree.
    auto* own = new cG3DefModelSkeleton("skeleton1far");
    auto* far = new cG3DefModelSkin("skin1far");
    char path[256];
    cLoader::mkfullpathname(path, kActorFarBodyMesh);
    const bool read = L.readMD5Model(path, *own, *far);
    // The read result is tested first, so the mesh count and the joints are looked at only after a
    // successful read.
    const bool fits = read && far->num_meshes > 0 && sameskeleton(*own, bind);
    releasegraphobj(own);
    if (!fits) {
        engine::logError("%s: %s; every fighter draws the full body", kActorFarBodyMesh,
                         !read                 ? "not found"
                         : far->num_meshes > 0 ? "made for another skeleton"
                                               : "no mesh");
        releasegraphobj(far);
        // Null is a valid outcome, not a failure of the whole load: fighters then have no far skin
        // and keep the full body.
        return nullptr;
    }
    far->optimize();
    return far;
}

}  // namespace

// Unload before loading a second time: the animations, presets, skeleton and skins are overwritten
// here without being released, and the move parameters are appended to those already present.
void cActorData3::load(cLoader& L) {
    loader_ = &L;
    loadsounds(L);
    loadtextures(L);
    loadmeshes(L);
    loadanims(L);
    loadstates();
    loadattacks(L);
    aipresets[0] = AI_ken();
    aipresets[1] = AI_tov();
    aipresets[2] = AI_ryu();
    aipresetcount = kAIPresetCount;
    skeleton = new cG3DefModelSkeleton("skeleton1");
    skin = new cG3DefModelSkin("skin1");
    char path[256];
    cLoader::mkfullpathname(path, kActorBodyMesh);
    L.readMD5Model(path, *skeleton, *skin);
    skin->optimize();
    // Must follow the body's read, since the far skin is accepted only if its joints match this
    // skeleton.
    farskin = loadfarskin(L, *skeleton);
}

void cActorData3::loadsounds(cLoader& L) {
    sounds.setsize(kActorSoundCount);
    for (int i = 0; i < kActorSoundCount; ++i) sounds[i] = L.loadSoundEffect(actorsoundnames[i]);
}

void cActorData3::loadtextures(cLoader& L) {
    bodytextures.setsize(kBodyTextureCount);
    for (int i = 0; i < kBodyTextureCount; ++i)
        bodytextures[i] = L.loadTexture(actortexnames[i], true, eTexSampling::kMipmapped);
}

void cActorData3::loadmeshes(cLoader& L) {
    loadmeshlist(L, headmodels, kHeadMeshFormat, nameheads, kHeadCount);
    loadmeshlist(L, lhandmodels, kLeftHandMeshFormat, namehandls, kLeftHandCount);
    loadmeshlist(L, rhandmodels, kRightHandMeshFormat, namehandrs, kRightHandCount);
    // The far lists come after the full ones, whose entries stand in for far meshes that read
    // empty.
    loadmeshlist(L, farheadmodels, kFarHeadMeshFormat, nameheads, kHeadCount, &headmodels);
    loadmeshlist(L, farlhandmodels, kFarLeftHandMeshFormat, namehandls, kLeftHandCount, &lhandmodels);
    loadmeshlist(L, farrhandmodels, kFarRightHandMeshFormat, namehandrs, kRightHandCount, &rhandmodels);
}

void cActorData3::loadanims(cLoader& L) {
    char name[256], path[256];
    for (int i = 0; i < kActorAnimCount; ++i) {
        anims[i] = new cG3DefSkeletonAni(actoranimnames[i]);
        std::snprintf(name, sizeof name, kActorAnimFormat, actoranimnames[i]);
        cLoader::mkfullpathname(path, name);
        L.ReadMD5Anim(path, *anims[i]);
    }
}

void cActorData3::loadstates() {
    // State rows name their move parameters by index, so these must be created first and in table
    // order. Row 2 lands in slot 2 only because the count starts at 0.
    for (const sMoveParas& m : actormoveparas) new_sMoveParas(m.speed, m.turn, m.keep, m.flags);
    stateinfos.setsize(kActorStateSlots);
    for (const sActor3StateRow& r : actorstaterows)
        initstateinf(r.state, r.next, moveparas[r.move], anims[r.anim], r.frames, r.firstframe, 1.0f, r.collidemode,
                     r.attack);
}

void cActorData3::loadattacks(cLoader& L) {
    attackdatas.setsize(kAttackDataCount);
    for (int i = 0; i < kAttackDataCount; ++i) {
        const sAttackDefRow& r = actorattackdefs[i];
        auto* a = new cAttackData3();
        // A row with segments gives a fan between its two angles; with 0 segments it gives a full
        // circle and the angles are ignored.
        if (r.segments > 0) a->setShape(b2dnewshapefan(r.radius, r.angle0, r.angle1, r.segments));
        else a->setShape(b2dnewshapecircle(r.radius));
        a->damage = r.damage;
        a->knockback = r.knockback;
        a->launch = r.launch;
        a->knockdown = r.knockdown ? 1 : 0;
        a->removecarrier = r.removecarrier;
        a->lifetime = 0;
        a->multihit = false;
        a->load(L);
        attackdatas[i] = a;
    }
}

bool cActorData3::initstateinf(int state, int next, sMoveParas* paras, cG3DefSkeletonAni* anim, int frames,
                               float firstframe, float rate, int collidemode, int attack) {
    if (state < 0 || state >= stateinfos.count) return false;
    // A collide mode of -1 in a row means the default and is stored as 6; other values are kept as
    // they are. The animation and move parameters are borrowed, not copied.
    auto* s = new sActor3StateInfo{
        state, next, anim, frames, firstframe, rate, paras, collidemode == -1 ? 6 : collidemode, attack};
    // A later row for the same state replaces the earlier one. Pointers taken to the old info are
    // invalid from here on.
    delete stateinfos[state];
    stateinfos[state] = s;
    return true;
}

sMoveParas* cActorData3::new_sMoveParas(float speed, float turn, float keep, unsigned flags) {
    // A full table yields null and leaves the count unchanged, so the array is never written past
    // its end.
    if (moveparacount >= kMoveParasCount) return nullptr;
    auto* m = new sMoveParas{speed, turn, keep, flags};
    moveparas[moveparacount++] = m;
    return m;
}

void initbulletdata(cBulletData3* d, cLoader& L, const cFightField3* field, int lifetime, int mesh, int texture,
                    int trail) {
    d->lifetime = lifetime;
    // No field, or an index out of range such as -1, gives a null model; the texture follows the
    // same rule. Both are set before load and reset run.
    d->model = field && mesh >= 0 && mesh < OM_COUNT ? field->objmodels[mesh] : nullptr;
    d->texture = field && texture >= 0 && texture < OT_COUNT ? field->objtextures[texture] : nullptr;
    d->trail = trail;
    d->load(L);
    d->reset();
}

void cActorData3::loadbulletdata(cLoader& L, const cFightField3* field) {
    // Dropping the previous set first lets this be called again, for example with another field.
    releasebulletdata();
    bulletdatas.setsize(kBulletDataCount);
    for (int i = 0; i < kBulletDataCount; ++i) {
        const sBulletDefRow& r = actorbulletdefs[i];
        auto* d = new cBulletData3();
        initbulletdata(d, L, field, kBulletLifetime, r.mesh, r.texture, r.trail);
        // These values are set after the load and reset inside initbulletdata, so neither can
        // overwrite them. The first angle is a quarter turn.
        d->displayrot = eul3(kPi / 2, 0, 0);
        d->offset[0] = d->offset[1] = 0;
        d->offset[2] = 1;
        d->spinning = true;
        d->spinrate[0] = d->spinrate[1] = 0;
        d->spinrate[2] = 0.6f;
        bulletdatas[i] = d;
    }
}

void cActorData3::releasebulletdata() { releaseall(bulletdatas); }

void cActorData3::playsound(int i) const {
    if (cSoundEffect* s = sound(i)) s->Play();
}

void cActorData3::unload() {
    aipresetcount = 0;
    for (const sAIStep*& p : aipresets) {
        // Each preset is an owned array, hence the array form of delete. Going through a reference
        // clears the slot itself, not a copy.
        delete[] p;
        p = nullptr;
    }
    for (int i = 0; i < moveparacount; ++i) {
        delete moveparas[i];
        moveparas[i] = nullptr;
    }
    // The next load appends from slot 0 again, which keeps the state rows' move indices right.
    moveparacount = 0;
    for (int32_t i = 0; i < stateinfos.count; ++i) delete stateinfos[i];
    stateinfos.setsize(0);
    releasebulletdata();
    releaseall(attackdatas);
    // Sounds and textures go back through the loader that load was given, so that loader must
    // still exist at this point.
    for (int32_t i = 0; i < sounds.count; ++i)
        if (sounds[i] && loader_) loader_->unloadSoundEffect(sounds[i]);
    sounds.setsize(0);
    for (int32_t i = 0; i < bodytextures.count; ++i)
        if (bodytextures[i] && loader_) loader_->unloadTexture(bodytextures[i]);
    bodytextures.setsize(0);
    releaseall(headmodels);
    releaseall(lhandmodels);
    releaseall(rhandmodels);
    // An entry here may be the same mesh as in the full list just released; the extra reference
    // taken at loading keeps it alive until now.
    releaseall(farheadmodels);
    releaseall(farlhandmodels);
    releaseall(farrhandmodels);
    releasegraphobj(skeleton);
    skeleton = nullptr;
    releasegraphobj(skin);
    skin = nullptr;
    releasegraphobj(farskin);
    farskin = nullptr;
    for (cG3DefSkeletonAni*& a : anims) {
        releasegraphobj(a);
        a = nullptr;
    }
}
