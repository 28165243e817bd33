/*
 * Builds the buttons, texts and notes of the options pages and measures the box round them. Each
 * builder adds its node to the parent it is given; addButton hands back the item and addNote the
 * height it took, which lets a caller stack what follows below it. Captions are found again
 * through uitag::kCaption, so setCaption works on what addButton made.
 */
#include "ui/options/optionsparts.h"
#include <algorithm>
#include <cmath>
#include "platform/scene/label_bmfont.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uitools.h"

namespace optionsparts {

namespace {

struct sLook {
    const char* image;
    float scale;
};
// By eButton: the square, the level menu's button, a smaller one of it for
// the slots, the dialogs' button.
constexpr sLook kLooks[] = {
    {"Button_05.png", 0.6f}, {"Button_04.png", 0.62f}, {"Button_04.png", 0.52f}, {"Button_02.png", 0.8f}};

}  // namespace

engine::MenuItem* addButton(engine::Menu* menu, eButton kind, const std::string& caption, float x, float y, int tag,
                            engine::MenuItem::Callback callback) {
    // The kind is the index into kLooks, so the table must keep the order of eButton.
    const sLook& look = kLooks[kind];
    // A caption always, so that it can be set later.
    engine::MenuItem* b = CreateButton(look.image, caption.empty() ? " " : caption.c_str(), UIFont(true),
                                       uicolor::kCaption, std::move(callback));
    if (!b) return nullptr;
    b->setScale(look.scale);
    b->setPosition(x, y);
    // The square's one sign stands large on it.
    constexpr float kSignScale = 1.6f;
    if (kind == kSquare)
        if (engine::Node* c = b->getChildByTag(uitag::kCaption)) c->setScale(c->scaleX() * kSignScale);
    if (menu) menu->addChild(b, 0, tag);
    return b;
}

void setCaption(engine::MenuItem* button, const std::string& caption) {
    if (!button) return;
    auto* label = static_cast<engine::LabelBMFont*>(button->getChildByTag(uitag::kCaption));
    if (!label) return;
    if (label->getString() != caption) label->setString(caption);
    FitCaption(button);
}

void addText(engine::Node* page, const std::string& text, float x, float y, float scale, float room,
             engine::Color3B colour, float anchorX) {
    auto* l = MakeLabel(text, false, colour, scale, {anchorX, 0.5f});
    if (!l) return;
    l->setPosition(x, y);
    FitWidth(l, room);
    page->addChild(l, 1, kText);
}

float addNote(engine::Node* page, const std::string& text, float x, float top, float scale, float room,
              engine::Color3B colour) {
    // The wrap width is in the label's unscaled units: a room of 300 at scale 0.5 wraps at 600,
    // which is 300 on the page.
    auto* l = engine::LabelBMFont::create(text, UIFont(false), std::trunc(room / scale), engine::TextAlignment::Center);
    if (!l) return 0;
    l->setColor(colour);
    l->setAnchorPoint(0.5f, 1);
    l->setScale(scale);
    FitWidth(l, room);
    l->setPosition(x, top);
    page->addChild(l, 1, kText);
    // Measured after FitWidth, which may have changed the scale.
    return l->contentSize().height * l->scaleY();
}

void Extent::add(const engine::Node* n, const engine::Node* parent) {
    const engine::Size s = n->contentSize();
    const engine::Affine m = n->nodeToParent();
    // Passing n as its own parent means no offset. Only the parent's position counts here, not a
    // scale or rotation of it.
    const engine::Vec2 offset = parent != n ? parent->position() : engine::Vec2{0, 0};
    for (engine::Vec2 p :
         {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height}, engine::Vec2{s.width, s.height}}) {
        // Corners go through n's transform, so scale and anchor count: 100 wide, scale 0.5,
        // centred at 200 spans 175 to 225.
        const engine::Vec2 q = m.apply(p);
        l = std::min(l, q.x + offset.x);
        r = std::max(r, q.x + offset.x);
        b = std::min(b, q.y + offset.y);
        t = std::max(t, q.y + offset.y);
    }
}

}  // namespace optionsparts
