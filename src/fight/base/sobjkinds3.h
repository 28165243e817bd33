#pragma once
#include <cstdint>

// Scene-object kinds: the `kind` argument of the object factories.
enum eSObjKind3 : int32_t {
    SOBJ_BIN = 0,
    SOBJ_PHONE = 1,
    SOBJ_VENDOR1 = 2,
    SOBJ_VENDOR2 = 3,
    SOBJ_TAXI = 4,
    SOBJ_VAN = 5,
    SOBJ_BULLET3 = 6,
    SOBJ_BULLET3A = 7,
    SOBJ_BULLET5 = 8,
    SOBJ_BULLET5A = 9,
    SOBJ_BULLET8 = 10,
    SOBJ_BULLET8A = 11,
    SOBJ_COKE6 = 12,
    SOBJ_COKE8 = 13,
    SOBJ_GRENADE = 14,
    SOBJ_MONEY = 15,
    SOBJ_MUSHGREEN = 16,
    SOBJ_MUSHRED = 17,
    SOBJ_HADO = 18,
    SOBJ_KINDS = 19,
};
// Mesh and texture indices into objmodels / objtextures.
enum eObjModel3 : int32_t {
    OM_BIN,
    OM_PHONE,
    OM_VENDOR,
    OM_TAXI,
    OM_VAN,
    OM_BULL3,
    OM_BULL3A,
    OM_BULL5,
    OM_BULL5A,
    OM_BULL8,
    OM_BULL8A,
    OM_COKE6,
    OM_COKE8,
    OM_GRENADE,
    OM_MONEY,
    OM_MUSH1,
    OM_MUSH2,
    OM_HADO,
    OM_COUNT
};
enum eObjTexture3 : int32_t {
    OT_BIN,
    OT_PHONE,
    OT_VEND1,
    OT_VEND2,
    OT_TAXI,
    OT_VAN,
    OT_BILLS,
    OT_BULLET,
    OT_COKE,
    OT_GRENADE,
    OT_MUSH1,
    OT_MUSH2,
    OT_HADO,
    OT_COUNT
};
// What the object factories build for each scene-object kind: mesh, texture,
// body type. One home for the fight's prop, item and projectile assets.
struct sSObjKind3 {
    int32_t model;    // index into the fight state's objmodels
    int32_t texture;  // index into objtextures
    bool isstatic;    // static body (never moved by anything)
};

// The collision shape of each mesh: a box of half extents (hx, hy), or a
// circle of radius hx when hy is 0.
struct sObjShape3 {
    float hx, hy;
};

extern const sSObjKind3 sobjkinds3[SOBJ_KINDS];
extern const char* const objmodelnames3[OM_COUNT];
extern const sObjShape3 objmodelshapes3[OM_COUNT];
extern const char* const otnames[OT_COUNT];
