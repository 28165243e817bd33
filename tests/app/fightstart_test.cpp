// A fight reaches the same fight whoever starts it: the level menu's play
// button, the menu layer's direct start and the program's --fight start,
// over the game's own stage and wave makers, for a dojo level and the street.
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>
#include "app/player/fightstart.h"
#include "fight/play/stage3wave.h"
#include "fight/play/stateplay3.h"
#include "fight/play/stagemakers.h"
#include "game/wiring.h"
#include "progress/levelnumbers.h"
#include "stages/stage3street.h"
#include "../ui/ui_fixture.h"

namespace {

enum class eStarter { playbutton, direct, commandline };

// What a started fight is made of, as the fight and the game hold it.
struct sFightSeen {
    int fightlevel, pickedlevel;
    bool streetfight, streetstage;
    int wavelevel, wavelist;
    bool operator==(const sFightSeen& o) const {
        return std::tie(fightlevel, pickedlevel, streetfight, streetstage, wavelevel, wavelist) ==
               std::tie(o.fightlevel, o.pickedlevel, o.streetfight, o.streetstage, o.wavelevel, o.wavelist);
    }
};
std::ostream& operator<<(std::ostream& os, const sFightSeen& s) {
    return os << "{fight level " << s.fightlevel << ", picked " << s.pickedlevel << ", street fight " << s.streetfight
              << ", street stage " << s.streetstage << ", wave level " << s.wavelevel << ", wave list " << s.wavelist
              << "}";
}

class FightStartTest : public UiTest, public ::testing::WithParamInterface<std::tuple<eStarter, int>> {
protected:
    void SetUp() override {
        installGame();  // the game's stage and wave makers; the launch installs the test's screens
        makers.withhero = true;
        UiTest::SetUp();
    }
    void TearDown() override {
        UiTest::TearDown();
        stagemakers = nullptr;
    }

    void startby(eStarter s, int level) {
        switch (s) {
            case eStarter::playbutton: {
                toMainMenu();
                frames(40);
                for (int i = 0; i < 4; ++i) gameuser3->levels[i].Value(400);  // the street is open
                tapToFight(level);
                break;
            }
            case eStarter::direct:
                toMainMenu();
                menuLayer()->StartFightDirect(level);
                break;
            case eStarter::commandline: {
                // As the program's frame loop asks, from the launch on.
                int i = 0;
                for (; i < 200 && !startfightwhenready(level); ++i) frames(1);
                ASSERT_LT(i, 200) << "the game never became ready";
                break;
            }
        }
        frames(2);
    }
    static sFightSeen seen() {
        const cStatePlay3& f = *gameplay3;
        return {f.def.level(),
                gamegl3d->level,
                f.def.street(),
                dynamic_cast<const cStage3Street*>(f.stage) != nullptr,
                f.wave ? f.wave->def.level() : -1,
                f.wave ? f.wave->gens.count : -1};
    }
};

TEST_P(FightStartTest, ReachesTheFightOfItsLevel) {
    const auto [starter, level] = GetParam();
    startby(starter, level);
    if (HasFatalFailure()) return;
    ASSERT_NE(gameplay3, nullptr);
    EXPECT_EQ(static_cast<cGameState*>(gameplay3), gamegl3d->state);
    // Level number 2 plays its 11 entries; the street sizes its KO target by
    // the last list.
    const sFightSeen want = level == kStreetLevel ? sFightSeen{kStreetLevel, kStreetLevel, true, true, kStreetLevel, 50}
                                                  : sFightSeen{2, 2, false, false, 2, 11};
    EXPECT_EQ(seen(), want);
    EXPECT_EQ(menuLayer()->rebornoffer, level != kStreetLevel);
}

INSTANTIATE_TEST_SUITE_P(Starters, FightStartTest,
                         ::testing::Combine(::testing::Values(eStarter::playbutton, eStarter::direct,
                                                              eStarter::commandline),
                                            ::testing::Values(2, kStreetLevel)),
                         [](const auto& info) {
                             const eStarter s = std::get<0>(info.param);
                             const char* by = s == eStarter::playbutton ? "PlayButton"
                                              : s == eStarter::direct   ? "MenuLayerDirect"
                                                                        : "CommandLine";
                             return std::string(by) + (std::get<1>(info.param) == kStreetLevel ? "Street" : "Dojo");
                         });

}  // namespace
