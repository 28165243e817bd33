// A busy street fight released: nothing of it may stay behind.
#include <gtest/gtest.h>
#include <string>
#include "fight/field/actor3.h"
#include "fight/base/phyobj3.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"
#include "stagefixture.h"

namespace {

using FightRelease = StageTest;

// Returns the loader's report as text, caught from stderr, so that two reports can be compared as
// strings.
std::string review(cLoader& l) {
    testing::internal::CaptureStderr();
    l.review();
    return testing::internal::GetCapturedStderr();
}

TEST_F(FightRelease, FreesEveryObjectAndGivesBackEveryResource) {
    // Taken before the fight starts, so whatever the fixture already holds is in both reports and
    // only what the fight leaves behind can make them differ.
    const std::string baseline = review(*loader);
    ASSERT_EQ(cPhyObj3::live(), 0);
    stages.formation = 34;
    startfight(kStreetLevel);
    settlehero();
    steer(60, 0);
    int most = 0;
    bool blows = false, effects = false, items = false;
    for (int i = 0; i < 900; ++i) {
        run(1);
        if (fight->actors.count > most) most = fight->actors.count;
        blows = blows || fight->attacks.count > 0;
        effects = effects || fight->vfxs.count > 0;
        for (int k = 0; k < fight->sobjs.count; ++k) items = items || fight->sobjs.items[k]->shapetype() == SHAPE3_ITEM;
    }
    EXPECT_GT(most, 8);
    EXPECT_TRUE(blows);
    EXPECT_TRUE(effects);
    // Checked while the fight still runs: the zero expected after endfight() then follows a count
    // known to be above the peak number of fighters.
    EXPECT_GT(cPhyObj3::live(), most);
    endfight();
    EXPECT_EQ(gameplay3, nullptr);
    EXPECT_EQ(cPhyObj3::live(), 0);
    EXPECT_EQ(review(*loader), baseline);
    (void)items;
}

}  // namespace
