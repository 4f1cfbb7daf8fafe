/*
 * Builds scene objects in layers: Node creates and places an object, Picture and Label put a drawn
 * component on one, and ShadowLabel stacks two Labels. Caption, Outlined, CanvasOn, Sound and
 * Clickable then extend an object that already exists; they use their argument unchecked and add a
 * new component on each call, so call them once per object. Pictures and labels start out ignoring
 * the pointer, and Clickable switches that on for the picture it is given.
 */
#include "game/scenes/SceneKit.h"

#include "engine/Engine.h"
#include "engine/Outline.h"
#include "game/motion/CameraResolution.h"
#include "game/presentation/SceneCaption.h"
#include "game/scenes/ScreenLayout.h"

// Red is read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, each divided by 255:
// 0xff9a2e gives about 1.0, 0.604, 0.180. Higher bits are masked off, so opacity comes from alpha
// alone.
eng::Color SceneKit::Rgb(int hex, float alpha) {
    auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xff) / 255.0f; };
    return {channel(16), channel(8), channel(0), alpha};
}

eng::Camera* SceneKit::MainCamera() {
    eng::Object* o = Node(nullptr, "Main Camera", {0.0f, 0.0f});
    auto* camera = o->addComponent<eng::Camera>();
    // Half the view is kTop high, so scene units match canvas units and y = kTop lies on the upper
    // edge while the camera stays at the origin.
    camera->setHalfHeight(ScreenLayout::kTop);
    camera->setBackground(Rgb(0x120b1a));
    o->addComponent<CameraResolution>();  // the view keeps its ratio on any screen
    return camera;
}

eng::Object* SceneKit::Node(eng::Object* parent, const std::string& name, eng::Vec2 pos) {
    eng::Object* o = eng::Object::create(name, parent);
    o->setLocalPosition({pos.x, pos.y, 0.0f});
    return o;
}

eng::Image* SceneKit::Picture(eng::Object* parent, const std::string& name, eng::Vec2 pos,
                              const std::string& sprite, eng::Vec2 size, eng::Color fallback) {
    eng::Object* o = Node(parent, name, pos);
    auto* img = o->addComponent<eng::Image>();
    img->setRaycastTarget(false);
    const eng::Sprite* s = eng::Engine::current().resources().sprite(sprite);
    img->setSprite(s);
    // A found sprite takes the default colour, not the fallback; a caller wanting its own tint
    // sets it afterwards.
    img->setColor(s ? eng::Color{} : fallback);
    // Both sides must be positive to count: {300, 0} falls through to the sprite's native size,
    // and without a sprite the object keeps the size it was created with.
    if (size.x > 0.0f && size.y > 0.0f) {
        o->setSize(size);
    } else if (s) {
        img->setNativeSize();
    }
    return img;
}

eng::TextLabel* SceneKit::Label(eng::Object* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                                const std::string& text, const char* font, float fontSize, eng::Color color,
                                eng::HAlign align) {
    eng::Object* o = Node(parent, name, pos);
    o->setSize(size);
    auto* label = o->addComponent<eng::TextLabel>();
    label->setRaycastTarget(false);
    label->setText(text);
    label->setFont(font);
    label->setFontSize(fontSize);
    label->setColor(color);
    label->setAlignment(align, eng::VAlign::Middle);
    label->setOverflow(true, true);
    return label;
}

eng::TextLabel* SceneKit::ShadowLabel(eng::Object* parent, const std::string& name, eng::Vec2 pos,
                                      eng::Vec2 size, const std::string& text, float fontSize,
                                      eng::Color face, eng::Color shadow, eng::HAlign align) {
    eng::TextLabel* back =
        Label(parent, name, {pos.x, pos.y}, size, text, kFontNumbers, fontSize, shadow, align);
    // The offset grows with the font, 3.6 units at size 60, so the shadow keeps its proportion.
    // The face is a child and follows the back label.
    const float lift = fontSize * 0.06f;
    Label(&back->gameObject(), "Face", {-lift, lift}, size, text, kFontNumbers, fontSize, face, align);
    return back;
}

void SceneKit::Caption(eng::TextLabel* label, const std::string& korean, const std::string& english) {
    auto* caption = label->gameObject().addComponent<SceneCaption>();
    caption->strText = {korean, english};
}

eng::AudioSource* SceneKit::Sound(eng::Object* o, const char* clip) {
    auto* src = o->addComponent<eng::AudioSource>();
    src->setClip(clip);
    return src;
}

void SceneKit::Outlined(eng::TextLabel* label, eng::Color color, eng::Vec2 distance) {
    auto* outline = label->gameObject().addComponent<eng::Outline>();
    outline->setEffectColor(color);
    outline->setEffectDistance(distance);
}

eng::Canvas* SceneKit::CanvasOn(eng::Object* o, const char* layer, int order) {
    auto* canvas = o->addComponent<eng::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName(layer);
    canvas->setSortingOrder(order);
    return canvas;
}

eng::Button* SceneKit::Clickable(eng::Image* picture, std::function<void()> onClick) {
    picture->setRaycastTarget(true);
    auto* button = picture->gameObject().addComponent<eng::Button>();
    // The button owns the callback and calls it without a check, so onClick must not be empty.
    button->addListener([f = std::move(onClick)](eng::Object&) { f(); });
    return button;
}
