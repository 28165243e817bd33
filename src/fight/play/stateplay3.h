#pragma once
#include <cstdint>
#include "controls/buttonkeys.h"
#include "controls/joykeys.h"
#include "controls/joystick.h"
#include "core/array.h"
#include "core/gamestate.h"
#include "engine3d/g3cam.h"
#include "framework/fightdef.h"
#include "fight/base/camshake3.h"
#include "fight/field/fightfield3.h"
#include "fight/base/frontorder3.h"
#include "fight/base/objlist3.h"
#include "fight/base/sobjkinds3.h"
#include "fight/play/stateplay3gui.h"
#include "fight/field/vfxdata3.h"

class b2Contact;
class b2World;
struct b2Manifold;
class Game3ContactListener;
class cActor3;
class cActorData3;
class cAttack3;
class cAttackData3;
class cAttackDoer;
class cAttackDoerPopI;
class cBullet3;
class cBulletData3;
class cG3DefModel;
class cGraphTexture;
class cItem3;
class cItem3money;
class cPhyObj3;
class cSceneObj3;
class cStage3;
class cStage3Wave;
class cVFX3;
class cVFXData3;
struct sActorType3;
struct sCssData;

// The camera view (0..3) that picks the entry of camminy; survives fights.
extern int camview;

// A fixed-capacity list of ints (the KO list of face numbers).
struct sIntList3 {
    static constexpr int kCapacity = 60;
    int32_t items[kCapacity] = {};
    int32_t count = 0;
    bool add(int32_t v) {
        if (count >= kCapacity) return false;
        items[count++] = v;
        return true;
    }
};

// One fight: the physics world, stage and wave generator, every object on
// the field, the follow camera, the on-screen controls and the HUD. It is
// the field its objects stand on (fight/field/fightfield3.h): the world, the
// lists, the clock and the hero are the field's, and the objects' requests
// are answered here.
//
// Contract: made from its definition, which it keeps and hands to its stage
// and wave makers. It publishes itself as gameplay3 when it is made and
// clears gameplay3 when it goes, unless a newer fight has taken it by then
// (a fight made while this one is still current). Every list entry
// holds one reference; the add operations take over the caller's reference
// and return false (reference untouched, the caller releases) when full. The
// fight's own makers hand new objects to the lists through loadresetadd and
// addorrelease (objlist3.h), which release what a full list refuses.
// Nothing is created or destroyed inside a world step: the contact handlers
// only record victims and touches, which the lists act on after the step.
// Per tick (process): physics step, then sobjs, attacks, vfxs, actors (each
// walked last to first), then the stage and the wave generator, then the
// sparks of blows about to land (drawing only, fight/field/blowsparks3.h), then
// the camera and its shake, then the HUD.
class cStatePlay3 : public cGameState, public cFightField3 {
public:
    static constexpr int kButtons = BUTTON_SLOTS;
    static constexpr int kSObjCap = 128;
    static constexpr int kActorCap = 37;
    static constexpr int kAttackCap = 64;
    static constexpr int kVFXCap = 128;
    static constexpr int kCarKinds = 2;

    cGraphTexture* shadowtex = nullptr;
    cBulletData3* carbullets[kCarKinds] = {};  // owned
    cAttackData3* carattacks[kCarKinds] = {};  // owned
    cJoyButtonRect buttons[kButtons];          // slot k holds the button of code k (eButtonKey)
    float controlscale = 1;                    // the controls' size over the layout's (controls/touchsize.h)
    cJoyKeys keys;  // desktop keys and controllers drive stick and buttons as virtual fingers
    cStatePlay3gui gui;
    sCamShake3 shake;  // added to the view at draw time only; cam is never shaken
    // The camera's tilt about x, in radians: 65 degrees down from level.
    static constexpr float kCamPitch = -1.134464f;
    float campitch = kCamPitch;
    const float* camoffset = nullptr;  // 3 floats: camera position relative to the hero
    const float* camminy = nullptr;    // 4 floats: lowest camera y per camera view
    float camminx = -1e9f, cammaxx = 1e9f;
    const sFightDef def;  // the fight this state plays
    float furthestx = 0;
    int32_t maxfighters = 3;
    Game3ContactListener* listener = nullptr;  // owned
    cAttackDoerPopI* breakdoer = nullptr;      // owned
    cStage3* stage = nullptr;                  // owned
    cStage3Wave* wave = nullptr;               // owned
    sIntList3 deadlist;
    int32_t kills = 0;
    // An end screen is over the fight: its HUD and controls are not drawn
    // (they would show through the screen's backdrop), the arena still is.
    bool hudhidden = false;
    // The player's assist was on at some tick of this fight (or at its
    // start): what it achieves is not recorded.
    bool assisted = false;
    // The field's world, its VFX_KINDS effect kinds and the textures and
    // meshes are owned here; its fighter definition is borrowed from the game.

    explicit cStatePlay3(const sFightDef& d);

    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    int process(int ticks) override;
    void draw(cGraph& g) override;
    bool OnKeyEvent(const SEvent& e) override;
    bool OnTouchEvent(const SEvent& e) override;
    using cGameState::OnKeyEvent;

    // Contact routing (called from inside the world step; only records).
    void onb2Contact(b2Contact* c, bool begin);
    bool contactcheck(cPhyObj3* a, cPhyObj3* b);
    bool onb2PreSolve(b2Contact* c, const b2Manifold* m, cPhyObj3* a, cPhyObj3* b);

    // Fighters: created, loaded, reset and dropped in at pos; the caller adds them.
    cActor3* newloadresetNPC(int id, const float (&pos)[3], float yaw, const sActorType3* type, int bodytex, int head,
                             int lhand, int rhand, int preset);
    cActor3* newNPCtype(int id, const float (&pos)[3], float yaw, const sActorType3* type);
    void setplayerhigh(cActor3* a, const float (&pos)[3], int state);
    // Scene objects: set up with a body of the kind's shape; the caller adds them.
    cSceneObj3* newSObj(int id, const float (&pos)[3], float yaw, int kind, cAttackDoer* doer);
    cItem3* newItem(cItem3* item, int id, const float (&pos)[3], float yaw, int kind);
    cItem3money* newItemMoney(int id, const float (&pos)[3], float yaw, int kind, int amount);
    cSceneObj3* initSObj_(cSceneObj3* o, int id, const float (&pos)[3], float yaw, int kind, cAttackDoer* doer,
                          int group, int category, int mask);
    void popobj(cSceneObj3* o);
    // Sends a car across the street (added to sobjs, its blow to attacks).
    cBullet3* newBulletCar();
    void rnddropitem(const float (&pos)[3]) override;
    int randmoney();
    void applysupplements(cActor3* hero);

    bool addplayer(cActor3* a);
    bool addsobj(cSceneObj3* o);
    bool additem(cSceneObj3* o);
    bool addattack(cAttack3* a);
    bool addvfx(cVFX3* v);
    bool adddead(cActor3* a) override;
    // A hit dealt by b: a knock-down or a car's blow shakes the view, unless
    // the player switched the camera's shake off.
    void shakeforhit(const cAttack3& b, bool knockdown) override;
    void addhitlog(const sActorType3* type, int before, int hp, int hpmax) override;
    // The damage a blow of `power` does to the hero: half (rounded up) while
    // the player's assist is on.
    int herodamage(int power) const override;
    // The hero was hit: the controllers give a short pulse, a stronger and
    // longer one for a knock-down, unless the player switched rumble off.
    void rumbleforhit(bool knockdown) const override;
    bool iscarblow(const cAttack3& b) const;

    void load_vfxdatas(cLoader& l);
    cVFXData3* load_vfxdata(cLoader& l, cGraphTexture* t, const sCssData* table, int frames, int offx, int offy);
    void resetcontrol();

protected:
    ~cStatePlay3() override;

private:
    cGraphTexture* efftex = nullptr;  // the effect sheet
    cLoader* loader = nullptr;        // the loader load() was given; outlives the state
    bool openingheld = false;         // held from the first tick: the opening plays on under the hold
    void placecontrols(float w, float h, float scale);
    void followcamera();
    // True while a hold from the first tick still lets the opening run.
    bool playsopening();
    void drawshadows(cGraph& g);
    // The props and the fighters not fading out, nearest first.
    void drawopaque(cGraph& g, const float (&view)[16]);
    // Each fighter's body for this frame, by the share of the view's height
    // it spans (cActor3::choosebody).
    void choosebodies(const float (&view)[16]);
    // The fighters fading out, blended over the finished opaque scene.
    void drawfading(cGraph& g);
    cFrontOrder3 frontorder;  // kept between frames: drawing allocates nothing
    void loadcars(cLoader& l);
    void loadhero();
};
