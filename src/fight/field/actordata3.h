#pragma once
// The shared fighter definition: one skeleton and skin, nine animations, the
// body textures, head and hand meshes, the action-state table with its move
// parameters, the blow and projectile definitions, the AI presets and the
// sounds. Loaded once for the whole run and lent to every fighter, which never
// releases anything of it.
//
// Contract: after load() every list has its full length (bodytextures 19,
// headmodels and farheadmodels 21, lhandmodels and farlhandmodels 6,
// rhandmodels and farrhandmodels 5, anims 9, moveparas 12, stateinfos 58,
// attackdatas 5, sounds 9). Meshes and animations that could not be read are
// empty objects, never null (a far attachment that could not be read is its
// full mesh, with a reference of its own); a texture or sound is null only
// when the loader's shared list was full. stateinfos slots 50 and 54 are
// null. bulletdatas is empty until loadbulletdata() runs for a fight and
// holds 16 entries afterwards, borrowing that fight's meshes and textures.
#include "core/array.h"
#include "core/gamestate.h"
#include "fight/base/actortables3.h"

class cFightField3;
class cLoader;
class cGraphTexture;
class cSoundEffect;
class cG3DefModel;
class cG3DefModelSkeleton;
class cG3DefModelSkin;
class cG3DefSkeletonAni;
class cAttackData3;
class cBulletData3;
struct sAIStep;

// One action state, built from a row of actorstaterows.
struct sActor3StateInfo {
    int state;
    int next;
    cG3DefSkeletonAni* anim;  // borrowed from the definition's anims
    int frames;
    float firstframe;
    float rate;         // animation frames per tick
    sMoveParas* paras;  // borrowed from the definition's moveparas
    int collidemode;
    int attack;  // index into attackdatas, or -1
};

class cActorData3 : public cGameState {
public:
    Array<cGraphTexture*> bodytextures;
    Array<cG3DefModel*> headmodels;
    Array<cG3DefModel*> lhandmodels;
    Array<cG3DefModel*> rhandmodels;
    // The attachments cut coarser, drawn with the far body, index for index.
    Array<cG3DefModel*> farheadmodels;
    Array<cG3DefModel*> farlhandmodels;
    Array<cG3DefModel*> farrhandmodels;
    cG3DefSkeletonAni* anims[kActorAnimCount] = {};
    cG3DefModelSkeleton* skeleton = nullptr;
    cG3DefModelSkin* skin = nullptr;
    // The same body with fewer triangles, for fighters drawn small; posed by
    // `skeleton`. Null when its file is missing, empty or made for another
    // skeleton: every fighter then draws `skin`.
    cG3DefModelSkin* farskin = nullptr;
    sMoveParas* moveparas[kMoveParasCount] = {};
    int moveparacount = 0;
    Array<sActor3StateInfo*> stateinfos;
    Array<cBulletData3*> bulletdatas;
    Array<cAttackData3*> attackdatas;
    const sAIStep* aipresets[kAIPresetCount] = {};  // owned step arrays (fight/base/aichainer.h)
    int aipresetcount = 0;
    Array<cSoundEffect*> sounds;

    // Everything above but the projectile definitions. Run once.
    void load(cLoader& L) override;
    // The sixteen projectile definitions from the meshes and textures of the
    // field of a fight, replacing any earlier ones. Call after the fight has
    // loaded them; without a field they have no looks.
    void loadbulletdata(cLoader& L, const cFightField3* field);
    void unload() override;

    // Creates the record of one state and stores it at its number; a collide
    // mode of -1 is stored as 6. Numbers outside the table are refused (false).
    bool initstateinf(int state, int next, sMoveParas* paras, cG3DefSkeletonAni* anim, int frames, float firstframe,
                      float rate, int collidemode, int attack);
    // Appends a move parameter set; null when all twelve slots are taken.
    sMoveParas* new_sMoveParas(float speed, float turn, float keep, unsigned flags);

    // The record of state s, or null for an empty slot or a number outside the table.
    const sActor3StateInfo* stateinfo(int s) const { return s >= 0 && s < stateinfos.count ? stateinfos[s] : nullptr; }
    cSoundEffect* sound(int i) const { return i >= 0 && i < sounds.count ? sounds[i] : nullptr; }
    void playsound(int i) const;

private:
    cLoader* loader_ = nullptr;  // the loader the shared textures and sounds came from

    void loadsounds(cLoader& L);
    void loadtextures(cLoader& L);
    void loadmeshes(cLoader& L);
    void loadanims(cLoader& L);
    void loadstates();
    void loadattacks(cLoader& L);
    void releasebulletdata();
};

// Sets up one projectile definition from the field's object meshes and
// textures, then loads and resets it. Indices outside those lists, or no
// field, leave the mesh or texture null.
void initbulletdata(cBulletData3* d, cLoader& L, const cFightField3* field, int lifetime, int mesh, int texture,
                    int trail);
