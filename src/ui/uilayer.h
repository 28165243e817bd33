#pragma once
#include "platform/layer.h"

// The menu layer over the 3D view.
class UILayer : public engine::Layer {
public:
    static UILayer* create();

protected:
    UILayer() = default;
};
