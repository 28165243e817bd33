#pragma once
#include <cstdint>
#include <vector>
#include "app/player/autoplay.h"

class UILayer;
namespace engine {
class Node;
}

// One synthesised tap on the menus: a finger down and up at once, in design
// units (origin bottom left, y up), where a person would put it: the centre
// of the button as it stands on the screen.
struct sMenuTap {
    float x, y;
};

// The built-in player of `--autoplay` without `--fight`: it plays the whole
// game through the real menus. Once per frame it looks at what the menu
// layer shows and, once the screen has settled (nothing sliding, a short
// pause after its last tap as a person's), taps: start on the main menu; the
// first level not cleared yet on the level menu; on the costume menu the saved
// costume when it is open and affordable, else the free first one, then
// play; during a fight it hands the fingers to the fight player
// (cFightAutoplay); it takes the continue a defeat offers, confirms the
// dialogs that follow, and on the end screen chooses the next level after a
// win and retry after a defeat. Rate prompts are put off, other questions
// answered with their first sensible button.
//
// A campaign player (--campaign) plays as a player without videos: before
// each fight it wears the strongest open costume (costumestrength) that the
// coins pay for, it turns down every offer that needs a video (the continue
// and the coins), and it stops once every dojo level is cleared.
//
// Contract: it only produces taps and fight fingers; the caller turns them
// into the program's input (so a --record log holds them and a replay needs
// no player). Its choices depend on the screen and on the seed of the fight
// player only, so a run is the same for the same seed.
class cMenuAutoplay {
public:
    // campaign > 0: a campaign player (below) of at most that many fights.
    explicit cMenuAutoplay(uint32_t seed, int campaign = 0);
    // Appends the coming frame's taps and fight fingers.
    void step(std::vector<sMenuTap>& taps, std::vector<sAutoTouch>& fingers);
    // A campaign player is done once every dojo level is cleared or
    // `ended` (the fights whose end screen came up) reaches its count.
    bool campaigndone(int ended) const;

private:
    bool dialog(UILayer& ui, std::vector<sMenuTap>& taps);
    bool endscreen(UILayer& ui, std::vector<sMenuTap>& taps);
    bool costumemenu(UILayer& ui, std::vector<sMenuTap>& taps);
    bool levelmenu(UILayer& ui, std::vector<sMenuTap>& taps);
    bool mainmenu(UILayer& ui, std::vector<sMenuTap>& taps);
    // Taps the node when it can be tapped and the screen has settled.
    bool tapnode(const engine::Node* n, std::vector<sMenuTap>& taps);

    // The costume to wear: the saved one or the free one; a campaign
    // player's the strongest open one the coins pay for.
    int costumetowear() const;

    cFightAutoplay fight_;
    int campaign_ = 0;
    bool fingersdown_ = false;
    long frame_ = 0;
    long lasttap_ = -1000;
    int waitframes_ = 0;  // frames spent waiting for a video
};
