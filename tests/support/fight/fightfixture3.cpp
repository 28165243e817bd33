/*
 * Builds a playable fight for tests from the real loader, game container and hero definition, and
 * takes it apart again afterwards. SetUp fills the globals gamegl3d, game and gameuser3, which
 * startfight and coins use. run, settlehero, onfield and addenemy read `fight` directly, so
 * startfight or heroatcentre has to come first. Starting a fight ends the one before it, so a test
 * may start several in a row.
 */
#include "fightfixture3.h"
#include <box2d/box2d.h>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/field/attack3.h"
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "fight/field/vfx3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "platform/audio/audio_engine.h"
#include "platform/files/file_utils.h"
#include "l10n/languages.h"
#include "progress/userplay3.h"

void FightTest::SetUp() {
    GLTest::SetUp();
    engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
    ASSERT_TRUE(engine::FileUtils::instance().addResourceArchive(KESTU_BINARY_DIR "/Data/Resources.zip",
                                                                 engine::FileUtils::archivePassword()));
    loader = std::make_unique<cLoader>(&graph);
    auto* g = new cGameGL3D();
    g->graph = &graph;
    g->loader = loader.get();
    gamegl3d = g;
    game = g;
    gameuser3 = new cUserPlay3(kLanguageCount);
    herodata = new cActorData3();
    herodata->load(*loader);
    g->herodata = herodata;
    // The same seed for each test, so that whatever draws on rand() repeats from run to run.
    srand(1);
}

void FightTest::TearDown() {
    // The fight goes first, while the container, the loader and the hero definition it was built
    // on still exist.
    endfight();
    if (gamegl3d) {
        // The fixture holds the hero definition and releases it below, so the container lets go of
        // the pointer before it is released itself.
        gamegl3d->herodata = nullptr;
        cGameGL3D* g = gamegl3d;
        releaseref(g);  // its unload releases the player progress
    }
    gamegl3d = nullptr;
    game = nullptr;
    gameuser3 = nullptr;
    releaseref(herodata);
    // What the review writes to stderr is captured and dropped, which keeps it out of the test's
    // log.
    testing::internal::CaptureStderr();
    loader->review();
    testing::internal::GetCapturedStderr();
    loader.reset();
    GLTest::TearDown();
}

void FightTest::startfight(int level) {
    endfight();
    gamegl3d->level = level;
    fight = new cStatePlay3(sFightDef(level));
    fight->load(*loader);
    fight->reset();
}

void FightTest::endfight() {
    // The fight holds the hero, so this pointer is cleared even when there is no fight left to
    // release.
    hero = nullptr;
    if (!fight) return;
    // The fight's own review reports what the container still holds.
    testing::internal::CaptureStderr();
    releaseref(fight);
    testing::internal::GetCapturedStderr();
}

void FightTest::run(int n) {
    for (int i = 0; i < n; ++i) fight->process(0);
}

void FightTest::settlehero() {
    // Gives up after 200 ticks without reporting a failure, so a hero who never comes to rest
    // cannot hang the test.
    for (int i = 0; i < 200 && fight->player && (fight->player->actstate != 0 || fight->player->gravity != 0); ++i)
        run();
}

void FightTest::heroatcentre() {
    startfight(0);
    hero = fight->player;
    ASSERT_NE(hero, nullptr);
    // Landing comes before placing: place() keeps the height, so a hero still dropping in would
    // stay in the air over the origin.
    settlehero();
    place(hero, 0, 0);
    hero->setrot(eul3(0, 0, 0));
    run();
    // Clears the effects left by the landing and by the tick just run.
    fight->vfxs.releaseall();
}

cAttack3* FightTest::blow(cActor3* who, int def, int power, bool add) {
    auto* b = new cAttack3();
    b->load(*loader);
    EXPECT_TRUE(herodata->attackdatas[def]->setAttack(b, who, who, power));
    b->reset();
    if (add) {
        EXPECT_TRUE(fight->addattack(b));
    }
    return b;
}

bool FightTest::onfield(const cSceneObj3* o) const {
    for (int i = 0; i < fight->sobjs.count; ++i)
        if (fight->sobjs.items[i] == o) return true;
    return false;
}

cActor3* FightTest::addenemy(float x, float y, int type) {
    const float at[3] = {x, y, 0};
    cActor3* e = fight->newNPCtype(1, at, 0, &actortypes[type]);
    if (!e) return nullptr;
    // No AI: it stands where it is put (a test that wants AI sets the steps).
    e->aisteps = nullptr;
    // Standing on the ground at once, not dropping in.
    e->gravity = 0;
    e->vz = 0;
    e->pos[2] = 0;
    e->airborne = false;
    e->stateact(0, true);
    return addorrelease(fight->actors, e);
}

int FightTest::coins() { return gameuser3 ? gameuser3->money.Value() : 0; }

void FightTest::place(cActor3* a, float x, float y) {
    const float at[3] = {x, y, a->pos[2]};
    a->setpos(at);
    // A fighter without a physics body has only its position to set.
    if (!a->body) return;
    a->body->SetLinearVelocity(b2Vec2(0, 0));
    a->body->SetAwake(true);  // a moved body takes part in the next step's contacts
}
