#include "app/headless/MonkeyPlayer.h"

#include <cmath>

#include "app/headless/GameTargets.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

ScriptCommand Command(ScriptCommand::Op op, int64_t count = 0) {
    ScriptCommand c;
    c.op = op;
    c.count = count;
    return c;
}

ScriptCommand Input(eng::InputEvent::Type type, const ScriptTarget& at = {}, bool paused = false) {
    ScriptCommand c = Command(ScriptCommand::Op::Input);
    c.input.type = type;
    c.input.paused = paused;
    c.a = at;
    return c;
}

// The commands as script lines, for messages: "down @slot3; frames 1".
std::string Spelled(const std::vector<ScriptCommand>& commands) {
    std::string text;
    for (const ScriptCommand& c : commands) text += (text.empty() ? "" : "; ") + Script::Spell(c);
    return text;
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(uint32_t seed) : random_(seed) {}

const std::vector<std::string>& MonkeyPlayer::TargetNames() {
    // The slots last, as the random player has always drawn them: a seed plays as it did.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const std::string& name : GameTargets::Names())
            if (name.rfind("slot", 0) != 0) n.push_back(name);
        for (int i = 0; i < 16; ++i) n.push_back("slot" + std::to_string(i));
        return n;
    }();
    return names;
}

int MonkeyPlayer::pick(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

ScriptTarget MonkeyPlayer::randomPoint() {
    // Anywhere on the canvas, edges included (world origin at its centre, y up).
    constexpr int halfW = static_cast<int>(headless::HeadlessPlatform::kScreenWidth) / 2;
    constexpr int halfH = static_cast<int>(headless::HeadlessPlatform::kScreenHeight) / 2;
    ScriptTarget t;
    const int x = std::uniform_int_distribution<int>(-halfW, halfW)(random_);
    const int y = std::uniform_int_distribution<int>(-halfH, halfH)(random_);
    t.world = {static_cast<float>(x), static_cast<float>(y)};
    t.text = std::to_string(x) + "," + std::to_string(y);
    return t;
}

ScriptTarget MonkeyPlayer::pickTarget(const Available& available, bool preferSlots) {
    const std::vector<std::string>& names = TargetNames();
    std::vector<const std::string*> open;
    for (const std::string& n : names) {
        const bool slot = n.rfind("slot", 0) == 0;
        // Drags mostly start and end on the shelf; taps mostly go to buttons.
        if (available(n) && (!preferSlots || slot || pick(4) == 0)) open.push_back(&n);
    }
    if (open.empty() || pick(10) == 0) return randomPoint();
    ScriptTarget t;
    t.named = true;
    t.name = *open[static_cast<size_t>(pick(static_cast<int>(open.size())))];
    t.text = "@" + t.name;
    return t;
}

MonkeyPlayer::Move MonkeyPlayer::next(const Available& available) {
    using Op = ScriptCommand::Op;
    using T = eng::InputEvent::Type;
    Move m;
    const int roll = pick(1000);
    if (roll < 300) {  // a tap, on a button or a slot
        ScriptCommand c = Command(Op::Tap);
        c.a = pickTarget(available, false);
        m.commands.push_back(std::move(c));
    } else if (roll < 600) {  // a drag, mostly between slots, onto the bin or the customer
        ScriptCommand c = Command(Op::Drag);
        c.a = pickTarget(available, true);
        c.b = pickTarget(available, true);
        m.commands.push_back(std::move(c));
    } else if (roll < 780) {  // looks at the screen for a while
        const int64_t frames = 1 + pick(pick(10) == 0 ? 900 : 90);
        m.commands.push_back(Command(Op::Frames, frames));
    } else if (roll < 850) {  // raw pointer events, a press held or released elsewhere
        const ScriptTarget from = pickTarget(available, pick(2) == 0);
        const ScriptTarget to = pickTarget(available, pick(2) == 0);
        const ScriptTarget& release = pick(3) == 0 ? from : to;
        const int64_t held = pick(30);
        m.commands = {Input(T::PointerDown, from), Command(Op::Frames, 1),       Input(T::PointerMove, to),
                      Command(Op::Frames, held),   Input(T::PointerUp, release), Command(Op::Frames, 1)};
    } else if (roll < 900) {  // the back key, now and then twice in a row (the exit to the title)
        const bool twice = pick(3) == 0;
        const int64_t gap = 1 + pick(50);
        m.commands = {Input(T::BackKey), Command(Op::Frames, 1)};
        if (twice) {
            m.commands.push_back(Command(Op::Frames, gap));
            m.commands.push_back(Input(T::BackKey));
            m.commands.push_back(Command(Op::Frames, 1));
        }
    } else if (roll < 980) {  // the app goes to the background and comes back
        const int64_t away = pick(4) == 0 ? 0 : 1 + pick(120);
        m.commands = {Input(T::AppPause, {}, true), Command(Op::Frames, away), Input(T::AppPause, {}, false)};
    } else {  // quits and starts again on the same save folder
        m.restart = true;
        m.text = "restart";
        return m;
    }
    m.text = Spelled(m.commands);
    return m;
}
