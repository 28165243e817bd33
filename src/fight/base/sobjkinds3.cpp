/*
 * Holds the constant tables behind the scene-object factories. A kind selects a row of sobjkinds3,
 * whose model and texture numbers then index the mesh names, collision shapes and texture names.
 */
#include "fight/base/sobjkinds3.h"

// Rows follow eSObjKind3, so a new kind needs its row at the same place. Kinds may share assets:
// both vendors use the mesh OM_VENDOR and differ in texture only.
const sSObjKind3 sobjkinds3[SOBJ_KINDS] = {
    {OM_BIN, OT_BIN, false},       {OM_PHONE, OT_PHONE, true},    {OM_VENDOR, OT_VEND1, false},
    {OM_VENDOR, OT_VEND2, false},  {OM_TAXI, OT_TAXI, false},     {OM_VAN, OT_VAN, false},
    {OM_BULL3, OT_BULLET, false},  {OM_BULL3A, OT_BULLET, false}, {OM_BULL5, OT_BULLET, false},
    {OM_BULL5A, OT_BULLET, false}, {OM_BULL8, OT_BULLET, false},  {OM_BULL8A, OT_BULLET, false},
    {OM_COKE6, OT_COKE, false},    {OM_COKE8, OT_COKE, false},    {OM_GRENADE, OT_GRENADE, false},
    {OM_MONEY, OT_BILLS, false},   {OM_MUSH1, OT_MUSH1, false},   {OM_MUSH2, OT_MUSH2, false},
    {OM_HADO, OT_HADO, false},
};

// Ordered as eObjModel3; a name out of place would pair a mesh with another mesh's collision
// shape.
const char* const objmodelnames3[OM_COUNT] = {
    "GL3DData/pt/bin.fixmesh",
    "GL3DData/pt/phone.fixmesh",
    "GL3DData/pt/vendor.fixmesh",
    "GL3DData/pt/taxi01_taximesh.fixmesh",
    "GL3DData/pt/van1_vanmesh.fixmesh",
    "GL3DData/item/items01_bull3.fixmesh",
    "GL3DData/item/items01_bull3a.fixmesh",
    "GL3DData/item/items01_bull5.fixmesh",
    "GL3DData/item/items01_bull5a.fixmesh",
    "GL3DData/item/items01_bull8.fixmesh",
    "GL3DData/item/items01_bull8a.fixmesh",
    "GL3DData/item/items01_coke6.fixmesh",
    "GL3DData/item/items01_coke8.fixmesh",
    "GL3DData/item/items01_grenade.fixmesh",
    "GL3DData/item/items01_money.fixmesh",
    "GL3DData/item/items01_mush1.fixmesh",
    "GL3DData/item/items01_mush2.fixmesh",
    "GL3DData/item/items01_hado.fixmesh",
};

// Also ordered as eObjModel3. The taxi's {0.9, 2.2} is a box of 1.8 by 4.4, while the bin's {0.5,
// 0} is a circle of radius 0.5.
const sObjShape3 objmodelshapes3[OM_COUNT] = {
    {0.5f, 0},  {0.5f, 0.5f}, {0.75f, 0.5f}, {0.9f, 2.2f}, {0.9f, 2.4f},             // bin phone vendor taxi van
    {0.2f, 0},  {0.2f, 0},    {0.2f, 0},     {0.2f, 0},    {0.2f, 0},    {0.2f, 0},  // bullets
    {0.2f, 0},  {0.2f, 0},                                                           // coke6 coke8
    {0.25f, 0}, {0.25f, 0},   {0.25f, 0},    {0.25f, 0},   {0.25f, 0},               // grenade money mush1 mush2 hado
};

// Ordered as eObjTexture3, which differs from the mesh order: the six bullet meshes share one
// texture.
const char* const otnames[OT_COUNT] = {
    "GL3DData/models/str_bin2.png",  "GL3DData/models/phonestation2.png",  "GL3DData/models/st_vend01.png",
    "GL3DData/models/st_vend02.png", "GL3DData/t/map_taxi01_lod0_256.png", "GL3DData/t/map_van01_lod0.png",
    "GL3DData/item/bills.png",       "GL3DData/item/bullet.png",           "GL3DData/item/coke.png",
    "GL3DData/item/grenade.png",     "GL3DData/item/mushroom1.png",        "GL3DData/item/mushroom2.png",
    "GL3DData/item/hado.png",
};
