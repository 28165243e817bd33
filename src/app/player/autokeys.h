#pragma once
#include <vector>
#include "app/player/autoplay.h"
#include "app/player/menuautoplay.h"
#include "platform/gl/gl_view.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

// The built-in players' choices played on a keyboard or a game controller
// instead of by fingers, for runs that show the game needs no touch:
// - a menu tap (cMenuAutoplay) becomes a goal, the item under it in the menu
//   in front; arrows (the d-pad) walk the highlight there along the menu's
//   own arrow moves, then Enter (A) presses it. As for a person, a key on a
//   hidden highlight only shows it.
// - the fight's joystick finger (cFightAutoplay) becomes the arrow keys held
//   for its direction, to the nearest of eight, or the controller's left
//   stick at its pull; the button finger the key or controller button that
//   stands for its fight button (J, K, L; A, B, X) while it is down.
//
// Contract: it only produces key and stick events as a view reports them
// (engine key codes, stick positions); the caller delivers them through a
// device. A menu key is held kHoldFrames frames and the next one waits
// kGapFrames more, as a person's presses; a goal that leaves the menu in
// front is dropped (the menu player taps again if it still wants it).
// Nothing depends on wall-clock time, so a run repeats exactly.
class cAutoKeys {
public:
    enum class eDevice { keyboard, controller };
    static constexpr int kHoldFrames = 2;
    static constexpr int kGapFrames = 4;

    explicit cAutoKeys(eDevice device) : device_(device) {}
    ~cAutoKeys();
    cAutoKeys(const cAutoKeys&) = delete;
    cAutoKeys& operator=(const cAutoKeys&) = delete;

    // One frame: the players' taps and fingers in, device events out.
    void step(const std::vector<sMenuTap>& taps, const std::vector<sAutoTouch>& fingers,
              std::vector<engine::InputEvent>& out);

private:
    void aim(const std::vector<sMenuTap>& taps);
    void menus(std::vector<engine::InputEvent>& out);
    void stick(const sAutoTouch& t, std::vector<engine::InputEvent>& out);
    void button(const sAutoTouch& t, std::vector<engine::InputEvent>& out);
    void setgoal(engine::MenuItem* item);
    static void key(int code, bool down, std::vector<engine::InputEvent>& out);

    eDevice device_;
    engine::MenuItem* goal_ = nullptr;  // retained
    int menukey_ = 0;                   // the menu key held, 0 none
    int holdleft_ = 0, gapleft_ = 0;    // frames
    bool arrows_[4] = {};               // left, right, up, down held in the fight
    float axis_[2] = {};                // the stick's position in the fight
    int buttonkey_ = 0;                 // the fight button's key held, 0 none
};
