#pragma once
#include "platform/scene/node.h"
#include "platform/base/types.h"

// The card behind a dialog's text and buttons, and behind the costume
// details: a rounded panel with a dark outline and a light rim round a warm
// dark fill, in the menus' look. Its content size is the card; it draws from its lower left
// corner (anchor (0, 0)). The fill is opaque unless a lower opacity is set,
// so a dialog's card hides whatever menu lies under it.
class UIPanel : public engine::Node {
public:
    static constexpr engine::Color3B kOutline{40, 24, 10};
    static constexpr engine::Color3B kFill{78, 52, 30};
    static constexpr engine::Color3B kRim{150, 108, 62};
    static constexpr float kBorder = 4;
    static constexpr float kRimWidth = 2;
    static constexpr float kRadius = 18;

    static UIPanel* create(engine::Size size);
    // Sizes and places the card so that it holds `l`..`r`, `b`..`t` (its
    // parent's space) with `pad` to spare all round.
    void frame(float l, float b, float r, float t, float pad);

    void draw(const engine::Affine& toWorld) override;

protected:
    UIPanel() = default;
};
