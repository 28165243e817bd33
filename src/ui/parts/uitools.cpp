/*
 * Shared helpers with which the menus look up texts and fonts, build labels and buttons, and
 * format numbers. Texts and fonts come from the current language's table, with fixed fallbacks
 * while there is none. An image button's caption is tagged when built, which lets FitCaption find
 * it later and run the same sizing again. The helpers keep no state of their own; the text size is
 * read from the game options at each call.
 */
#include "ui/parts/uitools.h"
#include <cstdint>
#include <cstdio>
#include "framework/printtime.h"
#include "l10n/localizedstring.h"
#include "l10n/stringkeys.h"
#include "platform/scene/label_bmfont.h"
#include "platform/base/log.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_frame.h"
#include "progress/gameoptions.h"
#include "ui/parts/uitags.h"

namespace {

// Fits a caption onto a button of the given size: the player's text size,
// but never taller than the button's face.
void placecaption(engine::Node* label, engine::Size button) {
    engine::Size cap = label->contentSize();
    float scale = 0.8f;
    // Buttons 128 or more high get a larger caption. On a lower one, a caption taller than the
    // button is cut to height / 1.8: on a button 60 high, a caption 80 high gets scale 33.3 / 80,
    // about 0.42.
    if (button.height >= 128) scale = 1.3f;
    else if (cap.height > button.height && cap.height > 0) scale = (button.height / 1.8f) / cap.height;
    scale *= UITextScale();
    constexpr float kFace = 0.75f;  // of the button's height, above its lip
    // Checked after the player's text size is applied, so large text cannot outgrow the face
    // either.
    if (cap.height > 0 && cap.height * scale > kFace * button.height) scale = kFace * button.height / cap.height;
    label->setScale(scale);
    label->setPosition(button.width / 2, button.height / 2);
    // Narrows the width alone, after setScale has set both axes. A caption 300 wide at scale 0.8
    // would take 240 on a button 200 wide, so its x scale becomes 140 / 300, about 0.47, while its
    // height stays at 0.8.
    if (cap.width > 0 && cap.width * scale >= 0.7f * button.width) label->setScaleX(0.7f * button.width / cap.width);
}

}  // namespace

float UITextScale() { return cGameOptions::instance().largetext() ? kLargeTextScale : 1.0f; }

const char* UIString(const char* key) { return g_pLocalizedString ? g_pLocalizedString->GetString(key) : key; }

const char* UIFont(bool plain) {
    return g_pLocalizedString ? g_pLocalizedString->GetFont(plain) : fontsName[plain ? 0 : 1];
}

void FitCaption(engine::MenuItem* button) {
    engine::Node* caption = button ? button->getChildByTag(uitag::kCaption) : nullptr;
    if (caption) placecaption(caption, button->contentSize());
}

engine::LabelBMFont* MakeLabel(const std::string& text, bool plain, engine::Color3B colour, float scale,
                               engine::Vec2 anchor) {
    auto* l = engine::LabelBMFont::create(text, UIFont(plain), 0, engine::TextAlignment::Center);
    if (!l) return nullptr;
    l->setColor(colour);
    l->setAnchorPoint(anchor.x, anchor.y);
    l->setScale(scale);
    return l;
}

// A node 200 wide at scale 1.5 takes 300; with room for 240 its scale becomes 1.5 * 240 / 300 =
// 1.2. A node that already fits is left alone, never enlarged.
void FitWidth(engine::Node* node, float room) {
    const float w = node->contentSize().width * node->scaleX();
    if (w > room && w > 0) node->setScale(node->scaleX() * room / w);
}

// The number is held in the pointer value itself, so the pointer must not be followed or freed. A
// null node and unset user data both read as 0, which cannot be told from a stored 0.
int NodeNumber(const engine::Node* node) {
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->userData())) : 0;
}

void SetNodeNumber(engine::Node* node, int number) {
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(number)));
}

std::string BestTime(int ticks) {
    char buf[64];
    printtime(buf, sizeof buf, "%02d'%02d\"%02d", ticks);
    return buf;
}

engine::Node* CreateImage(const std::string& name) {
    if (engine::SpriteFrameCache::instance().spriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

engine::MenuItem* CreateButton(const char* image, const char* text, const char* font, engine::Color3B colour,
                               engine::MenuItem::Callback callback) {
    if (!image) return nullptr;
    const bool hasImage = *image != 0, hasText = text && *text;
    if (!hasImage && !hasText) return nullptr;
    engine::LabelBMFont* label = nullptr;
    if (hasText) {
        label = engine::LabelBMFont::create(text, font ? font : "");
        if (!label) return nullptr;
        label->setColor(colour);
        label->setAnchorPoint(0.5f, 0.5f);
    }
    if (!hasImage) {
        // A text-only button's label carries the same tag as a caption on an image button.
        label->setTag(uitag::kCaption);
        return engine::MenuItemLabel::create(label, std::move(callback));
    }
    // Held down, the button darkens a little.
    engine::Node* pressed = CreateImage(image);
    pressed->setColor({200, 200, 200});
    auto* item = engine::MenuItemSprite::create(CreateImage(image), pressed, nullptr, std::move(callback));
    if (label) {
        // The caption is fitted to the item's size, so the item has to exist first.
        placecaption(label, item->contentSize());
        item->addChild(label, 1, uitag::kCaption);
    }
    return item;
}

std::string int2str(int value, const char* format) {
    if (!format) format = "%d";
    // Formats come from the string files: only a text with at most one int
    // conversion is used as a format; anything else is shown as it stands.
    std::string args = formatArgs(format);
    // A wrong conversion would make snprintf misread the int: "%s" would take it for a pointer.
    // "%d coins" with 5 gives "5 coins", and a text without a conversion ignores the value.
    if (args != "d" && !args.empty()) {
        engine::logError("int2str: \"%s\" is not a format for one number", format);
        return format;
    }
    char buf[256];
    // Cuts the result to 255 characters and the closing zero.
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}
