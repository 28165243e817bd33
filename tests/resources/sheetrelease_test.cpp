#include <gtest/gtest.h>
#include <vector>
#include "gl_fixture.h"
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "resources/loader.h"
#include "resources/sheetrelease.h"

namespace {

// Sheets that count their own deletion, so freeing through a base pointer
// is seen to run the whole destructor chain.
int deletedSheets = 0;
struct CountedSheet : cAnimation {
    ~CountedSheet() override { ++deletedSheets; }
};
struct CountedCssSheet : cAnimationCss {
    ~CountedCssSheet() override { ++deletedSheets; }
};

class SheetReleaseTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        deletedSheets = 0;
        texture = makeTexture(2, 2, std::vector<uint8_t>(16, 255));
        ASSERT_NE(texture, nullptr);
    }
    // The texture handed to a sheet with a reference of the sheet's own,
    // besides the test's.
    cGraphTexture* forsheet() {
        ++texture->refcount;
        return texture;
    }
    void TearDown() override {
        releasegraphobj(texture);
        GLTest::TearDown();
    }
    cLoader loader{&graph};
    cGraphTexture* texture = nullptr;
};

TEST_F(SheetReleaseTest, GridSheetGoesWithItsTextureReference) {
    cAnimation* sheet = new CountedSheet();
    sheet->texture = forsheet();
    freeaniwitht(&sheet, loader);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(deletedSheets, 1);
    EXPECT_EQ(texture->refcount, 1);  // only the test's reference is left
}

TEST_F(SheetReleaseTest, TrimmedSheetGoesWithItsTextureReference) {
    cAnimationCss* sheet = new CountedCssSheet();
    sheet->texture = forsheet();
    freeanicsswitht(&sheet, loader);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(deletedSheets, 1);
    EXPECT_EQ(texture->refcount, 1);
}

TEST_F(SheetReleaseTest, SheetWithoutTextureIsStillDeleted) {
    cAnimation* sheet = new CountedSheet();
    freeaniwitht(&sheet, loader);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(deletedSheets, 1);
    EXPECT_EQ(texture->refcount, 1);  // nothing of the test's was taken
}

TEST_F(SheetReleaseTest, NothingToFreeIsLeftAlone) {
    cAnimation* none = nullptr;
    cAnimationCss* noneCss = nullptr;
    freeaniwitht(&none, loader);
    freeanicsswitht(&noneCss, loader);
    freeaniwitht(nullptr, loader);
    freeanicsswitht(nullptr, loader);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(noneCss, nullptr);
    EXPECT_EQ(deletedSheets, 0);
    EXPECT_EQ(texture->refcount, 1);
}

}  // namespace
