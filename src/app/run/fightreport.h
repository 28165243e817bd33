#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a run's fights came to, for the measuring tools (--report FILE):
// every fight the run started, with the costume it was fought in, the coins
// around it and how it ended. Watched frame by frame from outside the game,
// so it changes nothing the game decides.
//
// The file, written whole at the end of the run, one line each:
//   run seed=7 save=none
//   fight=1 level=0 costume=0 price=0 coins=100 picked=12 bonus=60 end=won time=866 ko=6 target=6 kills=6
//         continues=0
// (one line per fight; wrapped here). `save` says how the run started: none (no save file: a fresh progress,
// which draws the game's random numbers otherwise than a read one) or file. Per fight: its level number
// (0-19 dojo, 20 street), the costume number worn and its price, the coins before the price was taken, the
// coins picked up in the fight, the bonus its end screen pays (what the menus would pay, also for a --fight
// run), end = won, lost or running (the run stopped first), time in ticks (40 a second), ko and target (the
// KO list and the wave list's size; the street: kills and 0), every knock-out, and the continues taken.
struct sFightReportLine {
    int32_t level = 0;
    int32_t costume = 0, price = 0;
    int64_t coins = 0;  // before the price was taken
    int32_t picked = 0, bonus = 0;
    const char* end = "running";
    int32_t time = 0, ko = 0, target = 0, kills = 0;
    int32_t continues = 0;
};

class cFightReport {
public:
    cFightReport(uint32_t seed, bool savefound) : seed_(seed), savefound_(savefound) {}

    // After every frame: a new fight has begun, a continue was taken, or the
    // fight's end screen has come up (a run through the menus), which ends
    // its line.
    void frame();
    // At the end of the run: the fight still open is ended with its outcome
    // as it stands (a --fight run's won or lost, else running).
    void finish();

    const std::vector<sFightReportLine>& fights() const { return lines_; }
    // Fights whose end screen came up (a run through the menus).
    int ended() const { return ended_; }
    std::string text() const;
    // The text, replacing the file whole; false with a message.
    bool write(const std::string& path, std::string& error) const;

private:
    void close(const char* end);

    uint32_t seed_;
    bool savefound_;
    std::vector<sFightReportLine> lines_;
    const void* fight_ = nullptr;  // the fight of the open line (compared, never followed)
    bool open_ = false;
    bool lost_ = false;  // the defeat flag was up at the last look
    bool screen_ = false;
    int ended_ = 0;
};
