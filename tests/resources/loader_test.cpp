/*
 * Checks how the loader shares textures and sounds by name and when it lets them go. A load
 * returns the existing list entry or appends a new one, and each load adds a reference for the
 * caller beside the list's own. Unloading only drops the caller's reference; review() later frees
 * entries held by the list alone and logs the others. The tests therefore follow a cycle of load,
 * unload and review, reading reference counts, list positions and captured log text. A silent
 * audio backend counts what reaches the sound engine.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/base/log.h"
#include "gl_fixture.h"
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "platform/audio/audio_engine.h"
#include "platform/gl/image.h"
#include "platform/gl/texture2d.h"
#include "resources/loader.h"
#include "resources/soundeffect.h"

namespace {

// Textures need a GL context; the loader runs on the fixture's device.
class LoaderTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        engine::setLogVerbose(true);  // the review is a developer's log line
        auto a = std::make_unique<engine::SilentAudio>();
        // The engine takes ownership in setBackend(), so a plain pointer is kept first for reading
        // the counters. It is good only until another backend is set.
        audio = a.get();
        engine::AudioEngine::setBackend(std::move(a));
    }
    void TearDown() override {
        engine::setLogVerbose(false);
        // Whatever a test left in the lists goes before the GL context does.
        for (int i = 0; i < loader.textures.count; ++i) loader.textures.items[i]->refcount = 1;
        // With the count forced to 1 an entry looks held by the list alone, so the review below
        // frees it even if a test never unloaded it. Pointers a test still has are dead after
        // that.
        for (int i = 0; i < loader.sounds.count; ++i) loader.sounds.items[i]->refcount = 1;
        silentReview();
        GLTest::TearDown();
    }
    // A small opaque PNG in the data folder; returns its name.
    std::string writeImage(const std::string& name, uint8_t r = 200, uint8_t g = 50, uint8_t b = 20) {
        engine::Image img;
        img.width = img.height = 2;
        // Two by two pixels of four bytes make 16. Filling with 255 sets the alpha, and the loop
        // then overwrites only the three colour bytes of each pixel.
        img.rgba.assign(16, 255);
        for (size_t i = 0; i < 16; i += 4) {
            img.rgba[i] = r;
            img.rgba[i + 1] = g;
            img.rgba[i + 2] = b;
        }
        EXPECT_TRUE(engine::writePngFile(tmpdir + "/" + name, img));
        return name;
    }
    // Returns exactly what review() logged, so an empty string means that no entry was still in
    // use. The capture also keeps expected messages out of the test output.
    std::string silentReview() {
        testing::internal::CaptureStderr();
        loader.review();
        return testing::internal::GetCapturedStderr();
    }
    cLoader loader{&graph};
    engine::SilentAudio* audio = nullptr;
};

TEST_F(LoaderTest, SameNameIsSharedUntilAReviewFindsItUnused) {
    const std::string n = writeImage("a.png");
    cGraphTexture* t1 = loader.loadTexture(n.c_str(), false);
    cGraphTexture* t2 = loader.loadTexture(n.c_str(), false);
    ASSERT_NE(t1, nullptr);
    ASSERT_TRUE(t1->valid());
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(t1->refcount, 3);  // the list and two callers
    EXPECT_EQ(loader.textures.count, 1);
    // The engine texture is noted now because the review frees t1. It can still be read
    // afterwards, since the engine's cache has a reference of its own.
    engine::Texture2D* engineTex = t1->tex;
    const int engineRefs = engineTex->refcount;  // the cache's and ours

    loader.unloadTexture(t1);
    loader.unloadTexture(t2);
    // Both callers are gone, yet the entry stays findable: unloading never removes it from the
    // list, only a review does.
    EXPECT_EQ(loader.textures.findbyfname(n.c_str()), t1);  // still loaded
    EXPECT_EQ(t1->refcount, 1);

    EXPECT_EQ(silentReview(), "");  // nothing in use, nothing to report
    EXPECT_EQ(loader.textures.count, 0);
    EXPECT_EQ(loader.textures.findbyfname(n.c_str()), nullptr);
    EXPECT_EQ(engineTex->refcount, engineRefs - 1);  // our hold on the engine texture is gone
}

TEST_F(LoaderTest, ReviewReportsEntriesInUseLastFirstAndFillsGaps) {
    for (const char* n : {"a.png", "b.png", "c.png"}) loader.loadTexture(writeImage(n).c_str(), false);

    // All in use: nothing freed, one line per entry, last entry first.
    EXPECT_EQ(silentReview(),
              "kestufight: still held [   2] (  2) - c.png\nkestufight: still held [   1] (  2) - b.png\n"
              "kestufight: still held [   0] (  2) - a.png\n");
    ASSERT_EQ(loader.textures.count, 3);

    // Freeing the middle entry moves the last one into its place.
    cGraphTexture* b = static_cast<cGraphTexture*>(loader.textures.findbyfname("b.png"));
    cGraphTexture* c = static_cast<cGraphTexture*>(loader.textures.findbyfname("c.png"));
    loader.unloadTexture(b);
    loader.loadTexture("c.png", false);  // c held twice by callers now
    // The walk goes from the end. c is reported at 2, b at 1 is freed and c drops into its slot,
    // then a is reported at 0. Since slot 1 has already been passed, c is not reported a second
    // time.
    EXPECT_EQ(silentReview(),
              "kestufight: still held [   2] (  3) - c.png\nkestufight: still held [   0] (  2) - a.png\n");
    ASSERT_EQ(loader.textures.count, 2);
    EXPECT_EQ(loader.textures.items[1], c);
    // The slot that c left must be cleared, or the list would hold a second pointer to it past the
    // count.
    EXPECT_EQ(loader.textures.items[2], nullptr);
    EXPECT_EQ(loader.textures.findbyfname("b.png"), nullptr);
}

TEST_F(LoaderTest, FullTextureListIsReviewedBeforeTheNextLoad) {
    std::vector<cGraphTexture*> held;
    for (int i = 0; i < cLoader::kTextureCapacity; ++i) {
        std::string n = writeImage("t" + std::to_string(i) + ".png");
        cGraphTexture* t = loader.loadTexture(n.c_str(), false);
        ASSERT_NE(t, nullptr);
        // Of the 64 entries, the 32 odd ones drop to a count of 1 and can be freed, while the even
        // ones stay at 2.
        if (i % 2) loader.unloadTexture(t);  // odd ones are held by the list alone
        else held.push_back(t);
    }
    ASSERT_EQ(loader.textures.count, 64);

    writeImage("extra.png");
    testing::internal::CaptureStderr();
    // The list is full, so this load has to run a review first. That frees the 32 odd entries and
    // closes the gaps, which puts the new texture at index 32.
    cGraphTexture* extra = loader.loadTexture("extra.png", false);
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(loader.textures.count, 33);  // 32 in use, then the new one appended
    EXPECT_EQ(loader.textures.items[32], extra);
    EXPECT_EQ(loader.textures.findbyfname("t1.png"), nullptr);
    // Entries in use may have moved to other slots, but the callers' pointers and the lookup by
    // name must still agree.
    for (cGraphTexture* t : held) EXPECT_EQ(loader.textures.findbyfname(t->name), t);
    EXPECT_NE(log.find(" - t62.png"), std::string::npos);
}

TEST_F(LoaderTest, TextureListOfEntriesAllInUseRefusesTheNextLoad) {
    // Missing files still make list entries (empty textures), which is all this needs.
    testing::internal::CaptureStderr();
    // Nothing is unloaded here, so each entry keeps a count of 2 and a review has nothing to free.
    for (int i = 0; i < cLoader::kTextureCapacity; ++i)
        ASSERT_NE(loader.loadTexture(("busy" + std::to_string(i)).c_str(), false), nullptr);
    // A refused load returns null, so a caller has to be ready for that even though a missing file
    // gives a valid pointer.
    cGraphTexture* refused = loader.loadTexture("one-too-many", false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(loader.textures.count, loader.textures.capacity);
    EXPECT_EQ(loader.textures.capacity, 64);
    // Names already loaded are still served.
    EXPECT_NE(loader.loadTexture("busy7", false), nullptr);
}

TEST_F(LoaderTest, LaterHighDensityFlagDoesNotChangeTheLoadedTexture) {
    const std::string n = writeImage("hd.png");
    cGraphTexture* first = loader.loadTexture(n.c_str(), false);
    // The lookup goes by name alone. The flag matters only when the entry is first created, so the
    // first caller's choice stands for everyone.
    cGraphTexture* again = loader.loadTexture(n.c_str(), true);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(again->highdensity);
    EXPECT_EQ(loader.textures.count, 1);
}

TEST_F(LoaderTest, AskingForMipmappedSamplingUpgradesTheSharedTextureForGood) {
    // A power-of-two image; the 2 x 2 default is one.
    const std::string n = writeImage("mesh.png");
    cGraphTexture* first = loader.loadTexture(n.c_str(), false);
    EXPECT_EQ(first->sampling, eTexSampling::kPlain);
    // Unlike the density flag, the sampling mode can change on a texture that is already loaded,
    // and holders of the earlier pointer see the change too.
    cGraphTexture* mesh = loader.loadTexture(n.c_str(), false, eTexSampling::kMipmapped);
    EXPECT_EQ(first, mesh);
    EXPECT_EQ(first->sampling, eTexSampling::kMipmapped);
    // A later plain load keeps it: a holder drawing it in 3D still needs its levels.
    EXPECT_EQ(loader.loadTexture(n.c_str(), false)->sampling, eTexSampling::kMipmapped);
    EXPECT_EQ(loader.textures.count, 1);
}

TEST_F(LoaderTest, LongNamesAreSharedByTheirKeptPrefix) {
    const std::string longname = "GL3DData/some/rather/deep/folder/with/a/very/long/name.png";
    ASSERT_GT(longname.size(), 49u);
    testing::internal::CaptureStderr();
    cGraphTexture* a = loader.loadTexture(longname.c_str(), false);
    cGraphTexture* b = loader.loadTexture(longname.c_str(), false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(a, b);
    // The name has 58 characters and the entry keeps the first 49, ending in "/long". The lookup
    // has to allow for that cut, or the second load would miss the entry and add another.
    EXPECT_EQ(std::string(a->name), longname.substr(0, 49));
    EXPECT_EQ(loader.textures.count, 1);
}

TEST_F(LoaderTest, UnloadableFileGivesAnEmptyTextureThatDrawsNothing) {
    testing::internal::CaptureStderr();
    cGraphTexture* t = loader.loadTexture("missing.png", false);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->valid());
    EXPECT_EQ(t->getSize(), std::make_pair(0u, 0u));
    EXPECT_EQ(t->glname(), 0u);

    // The frame starts out black, so any pixel that one of the draw calls below touched with
    // colour would stand out.
    graph.ClearColor({255, 0, 0, 0});
    graph.ClearBuffer(true, true);
    graph.Set2D();
    graph.drawx(t, {0, 64, 0, 64}, {0, 8, 0, 8});
    graph.drawxnocrop(t, {0, 64, 0, 64}, {0, 8, 0, 8});
    cAnimation sheet;
    sheet.init(t, 4, 4, 0, 0, 0);
    sheet.drawframe(graph, 0, 32, 32, false);
    sheet.drawframescale(graph, 0, 32, 32, 4, 4, false);
    static const sCssData one[1] = {{"f", 0, 0, 16, 16, 0, 0, 16, 16}};
    cAnimationCss css;
    css.init(t, one, 1);
    css.drawframe(graph, 0, 10, 10, false);
    css.drawframescale(graph, 0, 10, 10, 2, 2, true);
    // One frame is read back after all six draws, through the graph and both sheet kinds. The OR
    // of the three channels is zero only if each of them is.
    engine::Image img = frame();
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        ASSERT_EQ(img.rgba[i] | img.rgba[i + 1] | img.rgba[i + 2], 0) << "pixel " << i / 4;

    loader.unloadTexture(t);
    silentReview();
    EXPECT_EQ(loader.textures.count, 0);
}

TEST_F(LoaderTest, SoundEffectsAreSharedAndUnloadedFromTheEngineOnReview) {
    cSoundEffect* s1 = loader.loadSoundEffect("sfx/hit_01.mp3");
    cSoundEffect* s2 = loader.loadSoundEffect("sfx/hit_01.mp3");
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(s1->refcount, 3);
    EXPECT_EQ(audio->preloaded, 1);  // preloaded once, when first created
    EXPECT_NE(s1->Play(), 0xFFFFFFFFu);
    EXPECT_EQ(audio->effectsPlayed, 1);

    loader.unloadSoundEffect(s1);
    // One caller is left beside the list, so the count is 2 and the sound stays. Only after the
    // second unload does a review free it and take it out of the engine.
    EXPECT_EQ(silentReview(), "kestufight: still held [   0] (  2) - sfx/hit_01.mp3\n");
    loader.unloadSoundEffect(s2);
    EXPECT_EQ(silentReview(), "");
    EXPECT_EQ(loader.sounds.count, 0);
    EXPECT_EQ(audio->preloaded, 0);
}

TEST_F(LoaderTest, SoundListNeverGrowsPastItsCapacity) {
    // None of the 32 sounds is unloaded, so there is no room to be gained and the next load must
    // be refused.
    for (int i = 0; i < cLoader::kSoundCapacity; ++i)
        ASSERT_NE(loader.loadSoundEffect(("sfx/s" + std::to_string(i) + ".mp3").c_str()), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(loader.loadSoundEffect("sfx/one-too-many.mp3"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loader.sounds.count, 32);
    // Still 32: the refused sound was not left preloaded in the engine without a list entry to
    // release it.
    EXPECT_EQ(audio->preloaded, 32);
}

}  // namespace
