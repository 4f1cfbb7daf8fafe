// Small builders for the scene code: the camera, named objects with a picture, a label, a canvas,
// a sound or a button, placed in their parent's space. Everything they make ignores the pointer
// unless it is asked to take presses, so decorations never swallow a tap meant for what lies under
// them. A picture whose sprite is missing (art not there yet) draws as a panel in its fallback
// colour, so the layout stays readable either way.
#pragma once
#include <functional>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"

struct SceneKit {
    static constexpr const char* kFontNumbers = "Images/font/LuckiestGuy";
    static constexpr const char* kFontText = "Font/ADOBEGOTHICSTD-BOLD";

    static eng::Color Rgb(int hex, float alpha = 1.0f);

    // The scene's camera on the reference canvas, its view keeping the canvas's ratio on any screen.
    static eng::Camera* MainCamera();
    // An empty object at `pos`.
    static eng::Object* Node(eng::Object* parent, const std::string& name, eng::Vec2 pos);
    // An object with a sprite; size {0, 0} takes the sprite's own size (or `fallbackSize`).
    static eng::Image* Picture(eng::Object* parent, const std::string& name, eng::Vec2 pos,
                               const std::string& sprite, eng::Vec2 size, eng::Color fallback);
    static eng::TextLabel* Label(eng::Object* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                                 const std::string& text, const char* font, float fontSize, eng::Color color,
                                 eng::HAlign align = eng::HAlign::Center);
    // A label drawn twice: the object's own label is a dark copy, its child "Face" the light one
    // slightly up and left. The face is the second label of the hierarchy (mirror labels use it).
    static eng::TextLabel* ShadowLabel(eng::Object* parent, const std::string& name, eng::Vec2 pos,
                                       eng::Vec2 size, const std::string& text, float fontSize,
                                       eng::Color face, eng::Color shadow,
                                       eng::HAlign align = eng::HAlign::Center);
    // Gives the label's object a caption in both languages (see SceneCaption).
    static void Caption(eng::TextLabel* label, const std::string& korean, const std::string& english);
    // A sound source on `o` with its clip.
    static eng::AudioSource* Sound(eng::Object* o, const char* clip);
    // Outline effect on a label.
    static void Outlined(eng::TextLabel* label, eng::Color color, eng::Vec2 distance);
    static eng::Canvas* CanvasOn(eng::Object* o, const char* layer, int order);
    // Makes the picture's object a button (it takes presses) calling `onClick`.
    static eng::Button* Clickable(eng::Image* picture, std::function<void()> onClick);
    // A click that calls `method` on `target` while it lives: a destroyed component takes no call.
    template <class T>
    static eng::Button* Clickable(eng::Image* picture, T* target, void (T::*method)()) {
        return Clickable(picture, [ref = eng::Ref<T>(target), method] {
            if (T* t = ref.get()) (t->*method)();
        });
    }
};
