// The shared fighter definition loaded from the build's archive: the state
// table, looks, blow and projectile definitions, and what unload gives back.
#include <gtest/gtest.h>

#include <box2d/box2d.h>
#include <cstring>
#include <string>

#include "engine3d/g3defmodel.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "fight/field/actordata3.h"
#include "fight/base/actortables3.h"
#include "fight/field/attackdata3.h"
#include "fight/field/bulletdata3.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"
#include "graphics/graphtexture.h"
#include "resources/soundeffect.h"

namespace {

using ActorData3Test = FightTest;

// Checks the loaded fighter definition against fixed numbers and against its own cross-references,
// so that an index stored in one table always finds an entry in the list it points into. Most
// tests only read the fixture's herodata. One writes to an empty slot of the state table and has
// to empty it again, and one starts two fights to watch the projectile list being replaced. The
// last test loads a definition of its own through a separate loader, because it destroys that
// definition and then looks at what the loader still holds.
TEST_F(ActorData3Test, EveryListHasItsLengthAndTheSlotsFiftyAndFiftyFourStayEmpty) {
    const cActorData3& d = *herodata;
    EXPECT_EQ(d.bodytextures.count, 19);
    EXPECT_EQ(d.headmodels.count, 21);
    EXPECT_EQ(d.lhandmodels.count, 6);
    EXPECT_EQ(d.rhandmodels.count, 5);
    EXPECT_EQ(d.farheadmodels.count, 21);
    EXPECT_EQ(d.farlhandmodels.count, 6);
    EXPECT_EQ(d.farrhandmodels.count, 5);
    EXPECT_EQ(d.moveparacount, 12);
    EXPECT_EQ(d.stateinfos.count, 58);
    EXPECT_EQ(d.attackdatas.count, 5);
    EXPECT_EQ(d.sounds.count, 9);
    EXPECT_EQ(d.bulletdatas.count, 0);  // a fight builds them
    for (int s = 0; s < 58; ++s) {
        SCOPED_TRACE(s);
        const sActor3StateInfo* r = d.stateinfo(s);
        // The two gaps have to be skipped before the checks below dereference r. No other state
        // may name them as its successor, or a fighter would move on to a missing record.
        if (s == 50 || s == 54) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->state, s);
        EXPECT_NE(d.stateinfo(r->next), nullptr) << "successor " << r->next;
        EXPECT_NE(r->next, 50);
        EXPECT_NE(r->next, 54);
        ASSERT_NE(r->anim, nullptr);
        ASSERT_NE(r->paras, nullptr);
        EXPECT_EQ(r->rate, 1.0f);
        // 0 to 4 index the five blow definitions; -1 is the only value allowed outside that list.
        EXPECT_TRUE(r->attack >= -1 && r->attack < 5);
        // Every frame the state shows exists in its animation.
        EXPECT_LE(int(r->firstframe) + r->frames, r->anim->numFrames - 1);
    }
    // With 58 slots, -1 and 58 are the nearest indexes outside the table; the lookup must answer
    // null there instead of reading past the array.
    EXPECT_EQ(d.stateinfo(-1), nullptr);
    EXPECT_EQ(d.stateinfo(58), nullptr);
    // The combos' blows: six punches with blow 0, the last with 1, kicks with 2.
    for (int s : punchcombostates) EXPECT_EQ(d.stateinfo(s)->attack, s == 16 ? 1 : 0);
    for (int s : kickcombostates) EXPECT_EQ(d.stateinfo(s)->attack, 2);
    EXPECT_EQ(d.stateinfo(31)->attack, 3);
    // Dash allowed from the idle act state, not from the dash or a knock-down.
    EXPECT_TRUE(d.stateinfo(0)->paras->flags & 1u);
    EXPECT_FALSE(d.stateinfo(56)->paras->flags & 1u);
    EXPECT_FALSE(d.stateinfo(42)->paras->flags & 1u);
}

TEST_F(ActorData3Test, TheFarLookIsCutCoarserAndTheBodyTexturesAreMipmapped) {
    const cActorData3& d = *herodata;
    ASSERT_NE(d.farskin, nullptr);
    // The loop indexes both skins with the same m, so unequal mesh counts must stop the test here.
    ASSERT_EQ(d.farskin->num_meshes, d.skin->num_meshes);
    for (int32_t m = 0; m < d.skin->num_meshes; ++m) {
        EXPECT_GT(d.farskin->meshes[m].num_tris, 0);
        // At most six tenths of the triangles may remain. The product is taken first and the
        // division rounds down, so a mesh of 101 triangles may keep 606 / 10 = 60.
        EXPECT_LE(d.farskin->meshes[m].num_tris, d.skin->meshes[m].num_tris * 6 / 10) << m;
    }
    // Entry l of one array pairs with entry l of the other, and the inner loop takes its length
    // from the full list alone. It relies on each far list being as long.
    const Array<cG3DefModel*>* full[] = {&d.headmodels, &d.lhandmodels, &d.rhandmodels};
    const Array<cG3DefModel*>* far[] = {&d.farheadmodels, &d.farlhandmodels, &d.farrhandmodels};
    for (int l = 0; l < 3; ++l)
        for (int32_t i = 0; i < full[l]->count; ++i) {
            SCOPED_TRACE(testing::Message() << "list " << l << " entry " << i);
            const cG3DefModel *a = (*full[l])[i], *b = (*far[l])[i];
            EXPECT_NE(a, b);  // every far attachment is in the archive
            EXPECT_GT(b->indexcount, 0);
            EXPECT_LT(b->indexcount, a->indexcount);
        }
    for (int32_t i = 0; i < d.bodytextures.count; ++i)
        EXPECT_EQ(d.bodytextures[i]->sampling, eTexSampling::kMipmapped) << i;
}

TEST_F(ActorData3Test, StateRecordsAndMoveSetsRefuseWhatDoesNotFit) {
    cActorData3& d = *herodata;
    // 58 and -1 lie just outside the table. The remaining arguments are the same in both calls, so
    // only the index differs.
    EXPECT_FALSE(d.initstateinf(58, 0, d.moveparas[0], d.anims[0], 1, 0, 1, 6, -1));
    EXPECT_FALSE(d.initstateinf(-1, 0, d.moveparas[0], d.anims[0], 1, 0, 1, 6, -1));
    ASSERT_TRUE(d.initstateinf(54, 0, d.moveparas[0], d.anims[0], 1, 0, 1, -1, -1));
    // No argument of the call above is 6, so this value is filled in by initstateinf itself.
    EXPECT_EQ(d.stateinfos[54]->collidemode, 6);
    // The new record must be freed and its slot set back to null; otherwise a later lookup of
    // state 54 would reach freed memory instead of finding the slot empty.
    delete d.stateinfos[54];
    d.stateinfos[54] = nullptr;
    EXPECT_EQ(d.new_sMoveParas(1, 1, 1, 0), nullptr);  // all twelve taken
}

TEST_F(ActorData3Test, LooksComeFromTheirTables) {
    const cActorData3& d = *herodata;
    // Costume 2 wears body texture 18.
    ASSERT_EQ(costumeinfos[2].bodytex, 18);
    ASSERT_NE(d.bodytextures[18], nullptr);
    EXPECT_STREQ(d.bodytextures[18]->name, "GL3DData/t/actor_01_dif_kestu6.png");
    for (int i = 0; i < 19; ++i) EXPECT_TRUE(d.bodytextures[i] && d.bodytextures[i]->valid()) << i;
    // The limits are the lengths of the lists being indexed, 19 body textures and 21 heads, so no
    // table row can pick a look past the end.
    for (const sCostumeInfo& c : costumeinfos) {
        EXPECT_TRUE(c.bodytex >= 0 && c.bodytex < 19) << c.name;
        EXPECT_TRUE(c.head >= 0 && c.head < 21) << c.name;
    }
    for (const sActorType3& t : actortypes) {
        EXPECT_TRUE(t.bodytex >= 0 && t.bodytex < 19) << t.name;
        EXPECT_TRUE(t.head >= 0 && t.head < 21) << t.name;
        EXPECT_TRUE(t.ai >= 0 && t.ai < 3) << t.name;
    }
    // Index 5 exists only on the left.
    EXPECT_STREQ(d.lhandmodels[5]->name, "GL3DData/pt/hand01_L_hammer.fixmesh");
    EXPECT_STREQ(d.rhandmodels[4]->name, "GL3DData/pt/hand01_R_gun.fixmesh");
    EXPECT_STREQ(d.headmodels[20]->name, "GL3DData/pt/head01_3_H21.fixmesh");
    for (int i = 0; i < 21; ++i) EXPECT_GT(d.headmodels[i]->vertexcount, 0) << i;
    for (int i = 0; i < 6; ++i) EXPECT_GT(d.lhandmodels[i]->vertexcount, 0) << i;
    for (int i = 0; i < 5; ++i) EXPECT_GT(d.rhandmodels[i]->vertexcount, 0) << i;
    ASSERT_NE(d.skin, nullptr);
    EXPECT_GT(d.skin->num_meshes, 0);
    EXPECT_STREQ(d.sounds[8]->name, "sfx/powerup2_A1_04085.mp3");
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(d.anims[i]->name, actoranimnames[i]);
}

TEST_F(ActorData3Test, BlowDefinitionsHaveTheirVolumesAndNumbers) {
    struct Want {
        int vertices;  // 0: a circle
        float radius;
        int damage, knockback, launch, knockdown;
        bool removecarrier;
    };
    // One row per blow definition, in index order. The last row, for example, reads: a circle of
    // radius 25, damage 10, knockback 7, launch 45, knockdown 1, carrier kept.
    const Want want[5] = {{4, 1.2f, 55, 3, 0, 0, false},
                          {5, 1.25f, 80, 10, 22, 1, false},
                          {5, 1.25f, 120, 10, 33, 1, false},
                          {0, 0.25f, 40, 5, 0, 0, true},
                          {0, 25, 10, 7, 45, 1, false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const cAttackData3& a = *herodata->attackdatas[i];
        ASSERT_NE(a.def.shape, nullptr);
        if (want[i].vertices) {
            ASSERT_EQ(a.def.shape->GetType(), b2Shape::e_polygon);
            // The cast is valid only because the assertion before it has established the polygon
            // type.
            const auto* p = static_cast<const b2PolygonShape*>(a.def.shape);
            EXPECT_EQ(p->m_count, want[i].vertices);
            // The arc lies at the radius, in front of the fighter (-y).
            float reach = 0;
            // Only the farthest vertex counts, so corners nearer the origin do not disturb the
            // comparison with the radius.
            for (int v = 0; v < p->m_count; ++v) reach = std::max(reach, p->m_vertices[v].Length());
            EXPECT_NEAR(reach, want[i].radius, 1e-4);
            EXPECT_LT(p->m_centroid.y, -0.3f);
            EXPECT_NEAR(p->m_centroid.x, 0, 1e-4);
        } else {
            ASSERT_EQ(a.def.shape->GetType(), b2Shape::e_circle);
            EXPECT_FLOAT_EQ(a.def.shape->m_radius, want[i].radius);
        }
        // A Box2D sensor reports overlaps without pushing bodies apart.
        EXPECT_TRUE(a.def.isSensor);
        EXPECT_EQ(a.def.filter.categoryBits, 0x02);
        EXPECT_EQ(a.def.filter.maskBits, 0x04);
        // Box2D never lets two fixtures with the same negative group index collide, so blows
        // ignore each other. The mask would also rule it out, since 0x04 does not contain the
        // blows' own category 0x02.
        EXPECT_EQ(a.def.filter.groupIndex, -2);
        EXPECT_EQ(a.damage, want[i].damage);
        EXPECT_EQ(a.knockback, want[i].knockback);
        EXPECT_EQ(a.launch, want[i].launch);
        EXPECT_EQ(a.knockdown, want[i].knockdown);
        EXPECT_EQ(a.removecarrier, want[i].removecarrier);
        EXPECT_FALSE(a.multihit);
        EXPECT_EQ(a.lifetime, 0);
    }
}

// A costume's strength: the bare hero is 1, and a costume with at least as
// much of every bonus as another, and more of one, is the stronger.
TEST(CostumeStrength, MoreOfEveryBonusIsStronger) {
    EXPECT_FLOAT_EQ(costumestrength(costumeinfos[0]), 1.0f);
    for (const sCostumeInfo& a : costumeinfos)
        for (const sCostumeInfo& b : costumeinfos) {
            // Pairs that trade one bonus for another are left out, as is a costume compared with
            // itself, which has more of nothing.
            const bool geq = a.hpbonus >= b.hpbonus && a.punchbonus >= b.punchbonus && a.kickbonus >= b.kickbonus;
            const bool more = a.hpbonus > b.hpbonus || a.punchbonus > b.punchbonus || a.kickbonus > b.kickbonus;
            if (geq && more) {
                EXPECT_GT(costumestrength(a), costumestrength(b)) << a.name << " over " << b.name;
            }
        }
    // The bonuses are the last three fields: 0.5, 0, 0 against 0, 0.5, 0.5. A strength that merely
    // summed them would give 0.5 against 1 and fail here.
    const sCostumeInfo hp{"", 0, 0, 0, 0, "", 0.5f, 0, 0}, blows{"", 0, 0, 0, 0, "", 0, 0.5f, 0.5f};
    EXPECT_FLOAT_EQ(costumestrength(hp), costumestrength(blows));  // half more hit points match half more of each blow
}

TEST_F(ActorData3Test, EachFightReplacesTheProjectileDefinitions) {
    startfight(0);
    ASSERT_EQ(herodata->bulletdatas.count, 16);
    cBulletData3* old = herodata->bulletdatas[15];
    // Without this reference the second startfight could free the object. Reading its count would
    // then be invalid, and a new definition might even reuse the address and look like the old
    // one.
    ++old->refcount;  // outlive the replacement to see it let go
    const cBulletData3& ball = *old;
    EXPECT_EQ(ball.model, fight->objmodels[OM_HADO]);
    EXPECT_EQ(ball.texture, fight->objtextures[OT_HADO]);
    EXPECT_EQ(ball.trail, 3);
    EXPECT_EQ(ball.lifetime, 90);
    EXPECT_FLOAT_EQ(ball.offset[2], 1);
    // A quarter turn, in radians.
    EXPECT_FLOAT_EQ(ball.displayrot.x, 1.5707964f);
    EXPECT_TRUE(ball.spinning);
    EXPECT_FLOAT_EQ(ball.spinrate[2], 0.6f);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(herodata->bulletdatas[i]->trail, 0) << i;
    EXPECT_EQ(herodata->bulletdatas[12]->model, fight->objmodels[OM_COKE6]);
    EXPECT_EQ(herodata->bulletdatas[12]->texture, fight->objtextures[OT_COKE]);

    startfight(kStreetLevel);
    ASSERT_EQ(herodata->bulletdatas.count, 16);
    EXPECT_NE(herodata->bulletdatas[15], old);
    // The one reference left is the test's own.
    EXPECT_EQ(old->refcount, 1);  // the definition dropped its reference
    // The rebuilt definition must point at the model of the fight now running.
    EXPECT_EQ(herodata->bulletdatas[15]->model, fight->objmodels[OM_HADO]);
    releaseref(old);
}

TEST_F(ActorData3Test, UnloadGivesBackEveryTextureAndSound) {
    // A separate loader keeps the counts below free of whatever the fixture has loaded.
    cLoader own(&graph);
    auto* d = new cActorData3();
    d->load(own);
    EXPECT_GE(own.textures.count, 19);
    EXPECT_GE(own.sounds.count, 9);
    // This drops the only reference, so d must not be used afterwards.
    releaseref(d);  // unload runs
    // Capture starts after the release and just before the review, so the text compared below is
    // what review() writes. It must be empty, and both lists must end up empty too.
    testing::internal::CaptureStderr();
    own.review();
    const std::string held = testing::internal::GetCapturedStderr();
    EXPECT_EQ(held, "");
    EXPECT_EQ(own.textures.count, 0);
    EXPECT_EQ(own.sounds.count, 0);
}

}  // namespace
