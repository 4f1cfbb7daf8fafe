// The input's one vocabulary, as scripts and recordings spell it: `down`, `move` and `up` with a
// point, `back` (a script's `key back` reads the same, and a recording may say either), `pause`,
// `resume` and `quit`; a point is X,Y in world units. Each name stands for an eng::InputEvent.
#pragma once
#include <string>
#include <string_view>

#include "engine/Platform.h"

class InputWords {
  public:
    struct Name {
        const char* word;  // the first word
        const char* key;   // the word after it that the name takes ("key back"), or null
        eng::InputEvent::Type type;
        bool paused;

        eng::InputEvent event() const;
        bool takesPoint() const;
    };
    // Scripts write the back key `key back`, recordings `back`.
    enum class Spelling { Recording, Script };

    // The name whose first word is `word`; null when it names no input.
    static const Name* Find(std::string_view word);
    // The name an event is written with.
    static const Name& NameOf(const eng::InputEvent& event, Spelling spelling);
    // The name's words, and " POINT" after them when it takes a point: "key back", "down X,Y".
    static std::string Form(const Name& name, const char* point);

    // Appends the event as a recording writes it: its name and, for a pointer, its world point.
    static void Append(std::string& out, const eng::InputEvent& event);
    // "X,Y", each the shortest decimal that reads back as the same float.
    static void AppendPoint(std::string& out, eng::Vec2 point);
    // "X,Y": plain decimals (an optional sign, digits, a fraction, an exponent), finite.
    static bool ReadPoint(std::string_view text, eng::Vec2& out);
};
