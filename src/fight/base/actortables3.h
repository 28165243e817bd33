#pragma once
// The fighters' constant game data, in one place: enemy types, costumes, the
// names of every body part, texture, animation and sound the shared fighter
// definition loads, the move parameter sets, the action-state table, and the
// blow and projectile definition rows.
//
// Plain constant data with no dependencies, so the asset generator and the
// asset tests include it without linking game code. Every index below is an
// index into one of these tables (animation numbers into actoranimnames, move
// numbers into actormoveparas, blow numbers into actorattackdefs, ...).

// One enemy type. Fields in table order.
struct sActorType3 {
    const char* name;   // shown by the HUD
    int face;           // portrait frame in the 4 x 4 face sheets; deadlist entry
    int spare;          // not read by the fight
    int head;           // default head mesh (index into nameheads)
    int bodytex;        // default body texture (index into actortexnames)
    float size;         // drawn scale and diameter of the collision circle
    float powerfactor;  // multiplier of the damage of the fighter's blows
    float speedfactor;  // multiplier of an enemy's walking and running speed
    int ai;             // AI preset (0, 1 or 2)
    int hitpoints;
};

// One costume of the hero. Fields in table order.
struct sCostumeInfo {
    const char* name;
    int bodytex;
    int head;
    int unlocklevel;                       // level from which the character menu offers it
    int price;                             // coins taken at the start of every fight in it
    const char* desc;                      // bonus text, "\n" separates lines
    float hpbonus, punchbonus, kickbonus;  // fractions added to 1
};

// How a state moves the fighter.
struct sMoveParas {
    float speed;     // velocity per unit of steering, before the speed factor
    float turn;      // at most turn * 0.5 radians of turning per tick
    float keep;      // fraction of the previous velocity kept; 1 keeps none
    unsigned flags;  // bit 0: the dash may start from this state
};

// One row of the action-state table, as the definition builds it.
struct sActor3StateRow {
    int state, next;
    int anim;  // index into actoranimnames
    float firstframe;
    int frames;
    int move;         // index into actormoveparas
    int collidemode;  // bits 0x02 and 0x04 of the collision scheme
    int attack;       // blow started when the state ends, or -1
};

// One blow definition: its hit volume (a fan when segments > 0, else a circle
// of `radius`) in the carrier's frame, and its numbers.
struct sAttackDefRow {
    float radius;
    float angle0, angle1;  // degrees; 270 points straight ahead
    int segments;
    int damage, knockback, launch;
    bool knockdown;
    bool removecarrier;
};

// One projectile definition: mesh and texture indices into the fight's
// object meshes and textures, and the trail period in ticks (0: none).
struct sBulletDefRow {
    int mesh, texture, trail;
};

constexpr int kActorTypeCount = 10;
constexpr int kCostumeCount = 10;
constexpr int kHeadCount = 21;
constexpr int kLeftHandCount = 6;
constexpr int kRightHandCount = 5;
constexpr int kBodyTextureCount = 19;
constexpr int kActorAnimCount = 9;
constexpr int kActorSoundCount = 9;
constexpr int kMoveParasCount = 12;
constexpr int kActorStateSlots = 58;
constexpr int kActorStateRowCount = 56;
constexpr int kAttackDataCount = 5;
constexpr int kBulletDataCount = 16;
constexpr int kBulletLifetime = 90;
constexpr int kAIPresetCount = 3;

// clang-format off
// Enemy types by number (the wave tables use these numbers).
enum eActorType3 {
    AT_TIGER = 0, AT_PIPEMAN, AT_KITTYMAN, AT_KARATEMAN, AT_SOCCERMAN,
    AT_BIKERMAN, AT_DROIDMAN, AT_ALIENMAN, AT_SEVENMAN, AT_BALLMAN
};

inline constexpr sActorType3 actortypes[kActorTypeCount] = {
    {"TIGER", 0, 0, 1, 0, 1.0f, 1.0f, 1.0f, 0, 500},
    {"PIPEMAN", 8, 0, 0, 1, 0.95f, 0.667f, 0.8f, 1, 320},
    {"KITTYMAN", 2, 0, 12, 2, 0.9f, 0.5f, 0.667f, 0, 350},
    {"KARATEMAN", 5, 1, 8, 5, 1.0f, 1.0f, 0.8f, 2, 380},
    {"SOCCERMAN", 6, 2, 6, 4, 0.95f, 0.667f, 1.2f, 1, 380},
    {"BIKERMAN", 4, 3, 0, 3, 1.0f, 0.8f, 0.9f, 1, 400},
    {"DROIDMAN", 10, 5, 13, 6, 0.85f, 0.9f, 1.1667f, 0, 420},
    {"ALIENMAN", 10, 7, 20, 7, 1.2f, 0.9f, 0.8f, 2, 480},
    {"SEVENMAN", 9, 10, 14, 8, 1.125f, 1.1333f, 0.75f, 0, 550},
    {"BALLMAN", 1, 13, 9, 9, 1.05f, 1.2f, 1.125f, 2, 600},
};

inline constexpr sCostumeInfo costumeinfos[kCostumeCount] = {
    {"Tiger Boy", 0, 1, 0, 0, "", 0, 0, 0},
    {"PipeMan", 1, 0, 1, 150, "HP+20%", 0.2f, 0, 0},
    {"Tiger Casual", 18, 1, 4, 300, "Kick+30%", 0, 0, 0.3f},
    {"KittyMan", 2, 12, 6, 500, "HP+30%", 0.3f, 0, 0},
    {"Tiger Boxer", 17, 1, 8, 750, "PUNCH+30%", 0, 0.3f, 0},
    {"SevenMan", 8, 14, 10, 1000, "HP+30%\nPUNCH+30%", 0.3f, 0.3f, 0},
    {"Tiger Jump", 10, 1, 12, 1500, "PUNCH+50%\nKick+50%", 0, 0.5f, 0.5f},
    {"KarateMan", 5, 8, 15, 2500, "HP+40%\nKICK+40%", 0.4f, 0, 0.4f},
    {"TigerMan", 16, 19, 18, 3500, "HP+20%\nPUNCH+60%\nKICK+60%", 0.2f, 0.6f, 0.6f},
    {"MetalMan", 14, 0, 19, 3500, "HP+40%\nPUNCH+50%\nKICK+50%", 0.4f, 0.5f, 0.5f},
};

// How strong a costume makes the hero, for players choosing one (the
// campaign player, the measuring tools): his hit points' factor times his
// blows' mean factor, as applysupplements scales them. A bare hero is 1.
constexpr float costumestrength(const sCostumeInfo& c) {
    return (1 + c.hpbonus) * (1 + (c.punchbonus + c.kickbonus) / 2);
}

// Head meshes are "GL3DData/pt/head01_<suffix>.fixmesh", hands
// "GL3DData/pt/hand01_L<suffix>.fixmesh" and "GL3DData/pt/hand01_R<suffix>.fixmesh".
inline constexpr const char* nameheads[kHeadCount] = {
    "3_H1",  "3_H2",  "3_H3",  "3_H4",  "3_H5",  "3_H6",  "3_H7",  "3_H8",  "3_H9",  "3_H10", "3_H11",
    "3_H12", "3_H13", "3_H14", "3_H15", "3_H16", "3_H17", "3_H18", "3_H19", "3_H20", "3_H21",
};
inline constexpr const char* namehandls[kLeftHandCount] = {"", "_sword", "_sword2", "_bat", "_gun", "_hammer"};
inline constexpr const char* namehandrs[kRightHandCount] = {"", "_sword", "_shield", "_axe", "_gun"};
inline constexpr const char* kHeadMeshFormat = "%spt/head01_%s.fixmesh";
inline constexpr const char* kLeftHandMeshFormat = "%spt/hand01_L%s.fixmesh";
inline constexpr const char* kRightHandMeshFormat = "%spt/hand01_R%s.fixmesh";
// The same attachments cut coarser, for fighters drawn small (see kActorFarBodyMesh).
inline constexpr const char* kFarHeadMeshFormat = "%spt/head01_%s_far.fixmesh";
inline constexpr const char* kFarLeftHandMeshFormat = "%spt/hand01_L%s_far.fixmesh";
inline constexpr const char* kFarRightHandMeshFormat = "%spt/hand01_R%s_far.fixmesh";

inline constexpr const char* kBodyTexturePrefix = "GL3DData/t/actor_01_dif_";
inline constexpr const char* actortexnames[kBodyTextureCount] = {
    "GL3DData/t/actor_01_dif_kestu1.png",     "GL3DData/t/actor_01_dif_pipea.png",
    "GL3DData/t/actor_01_dif_kitty.png",      "GL3DData/t/actor_01_dif_biker2a.png",
    "GL3DData/t/actor_01_dif_soccera.png",    "GL3DData/t/actor_01_dif_karate.png",
    "GL3DData/t/actor_01_dif_droid.png",      "GL3DData/t/actor_01_dif_alien.png",
    "GL3DData/t/actor_01_dif_seven.png",      "GL3DData/t/actor_01_dif_balla.png",
    "GL3DData/t/actor_01_dif_kestu2a.png",    "GL3DData/t/actor_01_dif_kestu3.png",
    "GL3DData/t/actor_01_dif_autoboy.png",    "GL3DData/t/actor_01_dif_highschool.png",
    "GL3DData/t/actor_01_dif_matela.png",     "GL3DData/t/actor_01_dif_master.png",
    "GL3DData/t/actor_01_dif_kestu4.png",     "GL3DData/t/actor_01_dif_kestu5.png",
    "GL3DData/t/actor_01_dif_kestu6.png",
};

// Animation files are "GL3DData/models/<name>.md5anim".
inline constexpr const char* kActorAnimFormat = "GL3DData/models/%s.md5anim";
inline constexpr const char* actoranimnames[kActorAnimCount] = {
    "actor_04_seq_v2",     "actor_06_body_v1_2_A1", "actor_06_seq_punchs",
    "actor_06_seq_kicks",  "actor_06_seq_moves",    "actor_06_seq_punchs_v2",
    "actor_06_seq_kicks_v2", "actor_06_seq_moves_v2", "actor_07_neck_v1",
};
inline constexpr const char* kActorBodyMesh = "GL3DData/models/actor_04_body_v2.md5mesh";
// The same body on the same skeleton and UV layout with fewer triangles, for
// fighters drawn small.
inline constexpr const char* kActorFarBodyMesh = "GL3DData/models/actor_04_body_v2_far.md5mesh";
// Joints the attachments ride on.
constexpr int kHeadJoint = 11;
constexpr int kRightHandJoint = 14;
constexpr int kLeftHandJoint = 17;

// Sounds by use.
enum eActorSound3 {
    SND_DASH = 0, SND_BLOW, SND_LAND, SND_HIT, SND_JET, SND_PROPHIT, SND_MUSHROOM, SND_PROPBREAK, SND_POWERUP
};
inline constexpr const char* actorsoundnames[kActorSoundCount] = {
    "sfx/jump_01.mp3",  "sfx/kick_01.mp3",         "sfx/step_02.mp3",
    "sfx/hit_01.mp3",   "sfx/jet.mp3",             "sfx/break_A1_08154.mp3",
    "sfx/crash_A1_08155.mp3", "sfx/crash2_A1_08155.mp3", "sfx/powerup2_A1_04085.mp3",
};

constexpr unsigned kMoveDash = 0xFFFFFFFFu;
constexpr unsigned kMoveNoDash = 0xFFFFFFFEu;
inline constexpr sMoveParas actormoveparas[kMoveParasCount] = {
    {0.8f, 1.0f, 0.2f, kMoveDash},      {1.2f, 0.667f, 0.2f, kMoveDash},   {0.12f, 0.75f, 0.75f, kMoveDash},
    {0.125f, 0.75f, 0.8f, kMoveDash},   {0.175f, 0.667f, 0.4f, kMoveDash}, {0.01f, 1.0f, 0.99f, kMoveNoDash},
    {0, 0.025f, 0.5f, kMoveNoDash},     {0, 0.01f, 0.8f, kMoveDash},       {0, 0.01f, 0.8f, kMoveNoDash},
    {0, 0.01f, 0.667f, kMoveNoDash},    {0.2f, 0.5f, 0.2f, kMoveDash},     {0.025f, 0.025f, 0.99f, kMoveNoDash},
};

// Action states by use. Stand, run and walk run on the move track, every
// other state on the act track.
enum eActorState3 {
    AS_NONE = 0, AS_STAND = 1, AS_RUN = 2, AS_WALK = 3,
    AS_PUNCH1 = 4, AS_PUNCHLAST = 16,
    AS_KICK1 = 20,
    AS_THROW = 31, AS_THROWEND = 32,
    AS_FALLING = 34, AS_LANDING = 36,
    AS_HIT1 = 40, AS_HIT2 = 41,
    AS_KNOCKDOWN = 42, AS_KNOCKFALL = 43, AS_LYING = 44, AS_GETUP = 45,
    AS_DASH = 56, AS_DASHEND = 57
};
inline constexpr int punchcombostates[7] = {4, 6, 8, 10, 12, 14, 16};
inline constexpr int kickcombostates[4] = {24, 26, 20, 22};

// The action-state table: 56 rows, slots 50 and 54 stay empty.
inline constexpr sActor3StateRow actorstaterows[kActorStateRowCount] = {
    // state next anim first frames move collide attack
    {0, 1, 1, 85, 1, 0, 6, -1},    {1, 1, 7, 55, 15, 0, 6, -1},   {2, 2, 0, 45, 20, 1, 6, -1},
    {3, 2, 0, 15, 20, 0, 6, -1},
    // punches of the combo and their recoveries
    {4, 5, 5, 6, 3, 2, 6, 0},      {5, 0, 5, 9, 2, 4, 6, -1},     {6, 7, 5, 16, 3, 2, 6, 0},
    {7, 0, 5, 19, 2, 4, 6, -1},    {8, 9, 5, 26, 3, 2, 6, 0},     {9, 0, 5, 29, 2, 4, 6, -1},
    {10, 11, 5, 36, 3, 2, 6, 0},   {11, 0, 5, 39, 2, 4, 6, -1},   {12, 13, 5, 46, 3, 2, 6, 0},
    {13, 0, 5, 49, 2, 4, 6, -1},   {14, 15, 5, 56, 3, 2, 6, 0},   {15, 0, 5, 59, 2, 4, 6, -1},
    {16, 17, 5, 66, 3, 2, 6, 1},   {17, 0, 5, 69, 2, 4, 6, -1},
    {18, 19, 6, 54, 5, 3, 6, 2},   {19, 0, 6, 59, 4, 4, 6, -1},
    // kicks of the combo and their recoveries
    {20, 21, 6, 39, 5, 3, 6, 2},   {21, 0, 6, 44, 4, 4, 6, -1},   {22, 23, 6, 24, 5, 3, 6, 2},
    {23, 0, 6, 29, 4, 4, 6, -1},   {24, 25, 6, 9, 5, 3, 6, 2},    {25, 0, 6, 14, 4, 4, 6, -1},
    {26, 27, 6, 54, 5, 3, 6, 2},   {27, 0, 6, 59, 4, 4, 6, -1},
    {28, 0, 1, 92, 14, 2, 6, -1},  {29, 0, 1, 77, 14, 2, 6, -1},  {30, 0, 1, 59, 14, 2, 6, -1},
    // energy-ball throw and follow-through
    {31, 32, 2, 57, 10, 2, 6, 3},  {32, 0, 2, 66, 10, 2, 6, -1},
    {33, 34, 0, 190, 10, 5, 0, -1}, {34, 36, 0, 195, 10, 5, 0, -1}, {35, 0, 0, 160, 10, 0, 6, -1},
    {36, 0, 0, 110, 8, 6, 6, -1},  {37, 38, 0, 195, 10, 5, 2, -1}, {38, 39, 0, 110, 3, 6, 2, 4},
    {39, 0, 0, 113, 5, 6, 2, -1},
    // light hits, knock-down, lying, getting up
    {40, 0, 8, 10, 12, 7, 6, -1},  {41, 0, 8, 26, 12, 7, 6, -1},  {42, 43, 1, 31, 3, 5, 0, -1},
    {43, 44, 1, 34, 3, 5, 0, -1},  {44, 45, 1, 38, 8, 8, 0, -1},  {45, 0, 1, 45, 11, 10, 2, -1},
    {46, 47, 0, 75, 5, 9, 0, -1},  {47, 47, 0, 185, 5, 9, 0, -1},
    {48, 49, 1, 5, 20, 2, 6, -1},  {49, 49, 0, 18, 8, 2, 6, -1},  {51, 49, 1, 25, 30, 2, 6, -1},
    {52, 53, 2, 5, 30, 2, 6, -1},  {53, 53, 2, 35, 20, 2, 6, -1}, {55, 53, 2, 30, 24, 2, 6, -1},
    // dash and its end
    {56, 57, 4, 32, 4, 11, 0, -1}, {57, 0, 4, 39, 7, 6, 6, -1},
};

// Blow definitions, index = the state table's attack column.
inline constexpr sAttackDefRow actorattackdefs[kAttackDataCount] = {
    {1.2f, 225, 315, 2, 55, 3, 0, false, false},    // punch
    {1.25f, 210, 330, 3, 80, 10, 22, true, false},  // last punch of the combo
    {1.25f, 210, 330, 3, 120, 10, 33, true, false}, // kick
    {0.25f, 0, 0, 0, 40, 5, 0, false, true},        // energy ball, carried by the projectile
    {25, 0, 0, 0, 10, 7, 45, true, false},          // shock wave
};
constexpr int kEnergyBallAttack = 3;
constexpr int kEnergyBallBullet = 15;
constexpr float kEnergyBallSpeed = 7.5f;

// Projectile definitions (mesh and texture indices into the fight's object
// meshes and textures). Only the last one, the energy ball, is fired.
inline constexpr sBulletDefRow actorbulletdefs[kBulletDataCount] = {
    {5, 7, 0},  {6, 7, 0},  {5, 7, 0},   {6, 7, 0},   {5, 7, 0},  {6, 7, 0}, {5, 7, 0},  {7, 7, 0},
    {8, 7, 0},  {9, 7, 0},  {10, 7, 0},  {5, 7, 0},   {11, 8, 0}, {11, 8, 0}, {12, 8, 0}, {17, 12, 3},
};
// clang-format on
