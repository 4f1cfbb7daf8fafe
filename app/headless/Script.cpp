#include "app/headless/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/DecimalText.h"
#include "engine/EchoText.h"

namespace {

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

bool ParseCount(const std::string& text, int64_t& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= Script::kMaxCount;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    const std::string_view rest(begin, static_cast<size_t>(text.data() + text.size() - begin));
    return eng::ParseDecimal(rest, out, eng::DecimalForm::Fixed) && std::isfinite(out);
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool ParseTarget(const std::string& text, ScriptTarget& out, std::string& error) {
    out = ScriptTarget{};
    out.text = text;
    if (text[0] == '@') {
        const std::string name = text.substr(1);
        bool good = !name.empty();
        for (char c : name) good = good && IsNameChar(c);
        if (!good) {
            error = "bad target name '" + eng::EchoText(text) + "'";
            return false;
        }
        out.named = true;
        out.name = name;
        return true;
    }
    const size_t comma = text.find(',');
    if (comma == std::string::npos || !ParseFloat(text.substr(0, comma), out.world.x) ||
        !ParseFloat(text.substr(comma + 1), out.world.y)) {
        error = "bad target '" + eng::EchoText(text) + "' (want @name or X,Y in world units)";
        return false;
    }
    return true;
}

struct Syntax {
    const char* name;
    ScriptCommand::Op op;
    int args;
    const char* form;
};

const Syntax kSyntax[] = {
    {"frames", ScriptCommand::Op::Frames, 1, "frames N"},
    {"wait", ScriptCommand::Op::Wait, 1, "wait MS"},
    {"tap", ScriptCommand::Op::Tap, 1, "tap TARGET"},
    {"drag", ScriptCommand::Op::Drag, 2, "drag FROM TO"},
    {"down", ScriptCommand::Op::Down, 1, "down TARGET"},
    {"move", ScriptCommand::Op::Move, 1, "move TARGET"},
    {"up", ScriptCommand::Op::Up, 1, "up TARGET"},
    {"key", ScriptCommand::Op::KeyBack, 1, "key back"},
    {"pause", ScriptCommand::Op::Pause, 0, "pause"},
    {"resume", ScriptCommand::Op::Resume, 0, "resume"},
    {"set", ScriptCommand::Op::Set, 2, "set FIELD VALUE"},
    {"dump", ScriptCommand::Op::Dump, 1, "dump FILE (or -)"},
    {"quit", ScriptCommand::Op::Quit, 0, "quit"},
};

// Parses one non-empty line's tokens into `cmd`; false with a message.
bool ParseCommand(const std::vector<std::string>& t, ScriptCommand& cmd, std::string& error) {
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (t[0] == s.name) syntax = &s;
    if (!syntax) {
        error = "unknown command '" + eng::EchoText(t[0]) + "'";
        return false;
    }
    if (static_cast<int>(t.size()) - 1 != syntax->args) {
        error = std::string(static_cast<int>(t.size()) - 1 < syntax->args ? "too few" : "too many") +
                " arguments: " + syntax->form;
        return false;
    }
    cmd.op = syntax->op;
    using Op = ScriptCommand::Op;
    switch (cmd.op) {
        case Op::Frames:
        case Op::Wait:
            if (!ParseCount(t[1], cmd.count)) {
                error = "bad number '" + eng::EchoText(t[1]) + "' (want a whole number from 0 to " + std::to_string(Script::kMaxCount) +
                        ")";
                return false;
            }
            return true;
        case Op::Tap:
        case Op::Down:
        case Op::Move:
        case Op::Up:
            return ParseTarget(t[1], cmd.a, error);
        case Op::Drag:
            return ParseTarget(t[1], cmd.a, error) && ParseTarget(t[2], cmd.b, error);
        case Op::KeyBack:
            if (t[1] != "back") {
                error = "unknown key '" + eng::EchoText(t[1]) + "' (the only key is back)";
                return false;
            }
            return true;
        case Op::Set:
            return CommonDataFields::parse(t[1], t[2], cmd.field, cmd.value, error);
        case Op::Dump:
            cmd.path = t[1];
            return true;
        case Op::Pause:
        case Op::Resume:
        case Op::Quit:
            return true;
    }
    return true;
}

}  // namespace

Script::Result Script::parse(const std::string& text) {
    Result r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        std::string error;
        if (!ParseCommand(tokens, cmd, error)) {
            r.commands.clear();
            r.error = "script:" + std::to_string(number) + ": " + error;
            return r;
        }
        r.commands.push_back(std::move(cmd));
    }
    return r;
}
