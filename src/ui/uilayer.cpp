/*
 * Builds menu layers already autoreleased, so a caller must not delete them.
 */
#include "ui/uilayer.h"

UILayer* UILayer::create() {
    auto* l = new UILayer();
    l->autorelease();
    return l;
}
