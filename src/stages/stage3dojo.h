#pragma once
#include "core/array.h"
#include "fight/play/stage3.h"

class cG3DefModel;
class cGraphTexture;
class cLoader;

// The room of every numbered level: 16 by 16 units, a tatami floor, three
// walls (the side facing the camera stays open but is closed to physics by
// the same chain loop). Every knock-out is appended to the fight's KO list.
//
// Contract: as for every stage, it lives inside one fight state (gameplay3).
// Meshes are owned (one reference each), textures belong to the loader it
// was loaded with.
class cStage3dojo : public cStage3 {
public:
    static constexpr float kHalf = 8;  // the room spans -8..8 in x and y

    Array<cG3DefModel*> models;      // [0] wall, [1] floor tile
    Array<cGraphTexture*> textures;  // [0] wall, [1] tatami

    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    void draw(cGraph& g) override;
    void drawGUI(cGraph&) override {}
    void adddead(cActor3* a) override;

protected:
    ~cStage3dojo() override = default;

private:
    cLoader* loader_ = nullptr;
};
