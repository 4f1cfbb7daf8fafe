// Extra sections of the headless runner's state dump, supplied by the parts that own the state.
// The dump itself (app/) writes G_CommonData, the clock and the log; the board's slots, the message
// popup's text and the quest manager's state belong to those behaviours, so the scene code that
// builds them registers a provider here:
//
//     eng::StateSections::add("slots", [board = eng::Ref<Potion_Merge>(board)] {
//         if (!board) return std::string();          // part gone: the section is left out
//         return std::string("[{\"nState\":1, ...}]");
//     });
//
// A provider returns one JSON value as text (use quote() for strings), or an empty string to leave
// its section out of this dump. Providers are called in name order each time a dump is written.
// Registering a name again replaces its provider; clear() drops them all (a new run starts clean).
// std only, so the engine and the game stay free of any JSON library.
#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

class StateSections {
  public:
    using Provider = std::function<std::string()>;

    static void add(const std::string& name, Provider provider);
    static void remove(const std::string& name);
    static void clear();
    static const std::map<std::string, Provider>& all();

    // A JSON string literal for `text` (UTF-8 kept, quotes, backslashes and control bytes escaped).
    static std::string quote(const std::string& text);

  private:
    static std::map<std::string, Provider>& providers();
};

}  // namespace eng
