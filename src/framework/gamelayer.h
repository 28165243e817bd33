#pragma once
#include <vector>
#include "platform/base/keypad.h"
#include "platform/scene/layer.h"

class cGraph20;
class cLoader;

// Hosts the 3D game inside the engine: creates it a second after the scene
// appears, advances it one tick per fixed step, draws it in place of the
// layer's colour (keeping the device told how dense the screen is), maps up
// to five fingers to touch slots, hands desktop keys
// and controller input to the game as device-key events (controls/joykeys.h),
// and frees the game, its loader and its device when the layer goes (the
// director's reset at shutdown).
class GameLayer : public engine::LayerColor, public engine::KeypadDelegate {
public:
    static constexpr int kSlots = 5;
    static constexpr int kTag = 100;
    static constexpr int kMenuTag = 101;

    static GameLayer* create();
    // The launch scene: this layer under the menu layer.
    static engine::Scene* scene();

    engine::Touch* slots[kSlots] = {};

    void actionCallbackStart();
    void willEnterForground();
    void update(float dt) override;
    void draw(const engine::Affine& toWorld) override;

    // kind: 1 began, 2 moved, 0 ended or cancelled.
    void OnTouches(const std::vector<engine::Touch*>& touches, int kind);
    void ccTouchesBegan(const std::vector<engine::Touch*>& t) override { OnTouches(t, 1); }
    void ccTouchesMoved(const std::vector<engine::Touch*>& t) override { OnTouches(t, 2); }
    void ccTouchesEnded(const std::vector<engine::Touch*>& t) override { OnTouches(t, 0); }
    void ccTouchesCancelled(const std::vector<engine::Touch*>& t) override { OnTouches(t, 0); }
    // Used when the game consumed it; nothing reaches the game before start-up.
    bool keyInput(const engine::KeyInput& in) override;

    // The device and loader the layer created (none before start-up).
    static cGraph20* graph();
    static cLoader* loader();
    // Interface units per inch of the screen the view shows them on; 0 when
    // its density is unknown. Kept in the device's unitsperinch every tick.
    static float unitsperinch();

protected:
    GameLayer() = default;
    // The layer that started the game shuts it down: the game is released
    // (its states, fonts, sounds, progress and settings with it), then the
    // loader with every resource it still holds, then the device.
    ~GameLayer() override;
    bool init();

private:
    void shutdown();
    bool started_ = false;
};
