#pragma once
#include <cstdint>
#include "fight/play/stage3.h"

class cG3DefModel;
class cGraphTexture;
class cLoader;

// The endless street: a road scrolling to the right, a wall following the
// hero's furthest x (stops only the hero), roadside props and parked vehicles
// placed ahead, cars sent through at random intervals, and a countdown that
// every knock-out refills; when it runs out the fight is lost.
//
// Contract: lives inside one fight state (gameplay3), which it reads and
// writes: furthestx, wallx, camminx, cammaxx, camminy, maxfighters, kills,
// playerlost. Meshes are owned (one reference each), textures belong to the
// loader it was loaded with.
class cStage3Street : public cStage3 {
public:
    static constexpr int kFullTime = 1800;  // 45 s at 40 ticks per second
    static constexpr int kMaxFighters = 35;

    cG3DefModel* models[4] = {};      // road_ground1..3, road_wall1
    cGraphTexture* textures[4] = {};  // road_1b, road_1c, brickground8x45, rockwall_1
    float nextpropx = 0;
    int32_t cardue = 0;
    int32_t timeleft = kFullTime;

    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    int process(int tick) override;
    void draw(cGraph& g) override;
    void drawGUI(cGraph& g) override;
    void adddead(cActor3* a) override;
    // Raises the fighter limit to n when n is at most 35 and above the current limit.
    void allowmoreplayer(int n);

protected:
    ~cStage3Street() override = default;

private:
    cLoader* loader_ = nullptr;
    void makeboundaries();
    void placestartprops();
    void advance(float h);
    void placeahead();
    void sendcars(int tick);
};
