/*
 * Turns script text into a list of commands and single commands back into script lines. Parsing
 * goes line by line: comment stripped, words split at whitespace, then the first word picks either
 * the input vocabulary or a row of the syntax table, whose argument count is checked before an
 * argument is read. The helpers return false with a bare message, and the parse loop puts the line
 * number in front of it. Named targets are checked for spelling alone; whether one exists is
 * settled when the command runs.
 */
#include "app/headless/Script.h"

#include <charconv>
#include <sstream>

#include "app/input/InputWords.h"
#include "engine/EchoText.h"

namespace {

// Splits at any whitespace, so a carriage return at a line's end disappears and no token is ever
// empty. There is no quoting: a dump path with a space in it becomes two arguments and is refused
// by the count check.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// The leading digit check turns away "-5", which from_chars would accept for a signed type.
// Comparing `end` with the end of the text refuses "12x", and `ec` reports a number too big for
// int64_t. `out` may already be overwritten when this returns false.
bool ParseCount(const std::string& text, int64_t& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= Script::kMaxCount;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool ParseTarget(const std::string& text, ScriptTarget& out, std::string& error) {
    // Clears what an earlier parse left, so `named` stays false for a plain point. `text` keeps
    // the spelling as typed, which Spell and the runner's messages print.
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
    if (!InputWords::ReadPoint(text, out.world)) {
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

// Read in both directions: ParseCommand looks a row up by name, Spell by op. A new command needs a
// row here and a case in both switches.
const Syntax kSyntax[] = {
    {"frames", ScriptCommand::Op::Frames, 1, "frames N"},
    {"wait", ScriptCommand::Op::Wait, 1, "wait MS"},
    {"tap", ScriptCommand::Op::Tap, 1, "tap TARGET"},
    {"drag", ScriptCommand::Op::Drag, 2, "drag FROM TO"},
    {"set", ScriptCommand::Op::Set, 2, "set FIELD VALUE"},
    {"dump", ScriptCommand::Op::Dump, 1, "dump FILE (or -)"},
};

// `t` includes the command word, hence the minus one: "drag @slot3" has two tokens, so 1 argument
// against 2 wanted gives "too few". Callers index `t` only after this passes.
bool Arity(const std::vector<std::string>& t, int args, const std::string& form, std::string& error) {
    if (static_cast<int>(t.size()) - 1 == args) return true;
    error =
        std::string(static_cast<int>(t.size()) - 1 < args ? "too few" : "too many") + " arguments: " + form;
    return false;
}

// A line of the input's vocabulary: its name's words, then a pointer's target.
bool ParseInput(const std::vector<std::string>& t, const InputWords::Name& name, ScriptCommand& cmd,
                std::string& error) {
    const int args = (name.key ? 1 : 0) + (name.takesPoint() ? 1 : 0);
    if (!Arity(t, args, InputWords::Form(name, "TARGET"), error)) return false;
    if (name.key && t[1] != name.key) {
        error = "unknown key '" + eng::EchoText(t[1]) + "' (the only key is " + name.key + ")";
        return false;
    }
    cmd.op = ScriptCommand::Op::Input;
    cmd.input = name.event();
    // When a point is taken it is the last word, whether or not a key word comes before it.
    return !name.takesPoint() || ParseTarget(t.back(), cmd.a, error);
}

// Parses one non-empty line's tokens into `cmd`; false with a message.
bool ParseCommand(const std::vector<std::string>& t, ScriptCommand& cmd, std::string& error) {
    // The input vocabulary is asked first, so a word found there never reaches the table.
    if (const InputWords::Name* name = InputWords::Find(t[0])) return ParseInput(t, *name, cmd, error);
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (t[0] == s.name) syntax = &s;
    if (!syntax) {
        error = "unknown command '" + eng::EchoText(t[0]) + "'";
        return false;
    }
    if (!Arity(t, syntax->args, syntax->form, error)) return false;
    cmd.op = syntax->op;
    using Op = ScriptCommand::Op;
    switch (cmd.op) {
        case Op::Frames:
        case Op::Wait:
            if (!ParseCount(t[1], cmd.count)) {
                error = "bad number '" + eng::EchoText(t[1]) + "' (want a whole number from 0 to " +
                        std::to_string(Script::kMaxCount) + ")";
                return false;
            }
            return true;
        case Op::Tap:
            return ParseTarget(t[1], cmd.a, error);
        case Op::Drag:
            return ParseTarget(t[1], cmd.a, error) && ParseTarget(t[2], cmd.b, error);
        case Op::Set:
            return CommonDataFields::parse(t[1], t[2], cmd.field, cmd.value, error);
        case Op::Dump:
            cmd.path = t[1];
            return true;
        case Op::Input:
            return true;
    }
    return true;
}

}  // namespace

std::string Script::Spell(const ScriptCommand& c) {
    using Op = ScriptCommand::Op;
    // Input has no row in kSyntax, so it must be spelled before the lookup below.
    if (c.op == Op::Input)
        return InputWords::Form(InputWords::NameOf(c.input, InputWords::Spelling::Script), c.a.text.c_str());
    std::string line;
    for (const Syntax& s : kSyntax)
        if (s.op == c.op) line = s.name;
    switch (c.op) {
        case Op::Frames:
        case Op::Wait:
            return line + " " + std::to_string(c.count);
        case Op::Tap:
            return line + " " + c.a.text;
        case Op::Drag:
            return line + " " + c.a.text + " " + c.b.text;
        case Op::Set:
            return line + " " + c.field.text + " " + std::to_string(c.value);
        case Op::Dump:
            return line + " " + c.path;
        case Op::Input:
            break;
    }
    return line;
}

Script::Result Script::parse(const std::string& text) {
    Result r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cuts at the first '#', even inside a word: "tap @brew#x" is read as "tap @brew". A line
        // left empty is skipped but still counted, so numbers in messages match the file.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        std::string error;
        if (!ParseCommand(tokens, cmd, error)) {
            // Commands from earlier good lines are dropped, so a failed parse never yields half a
            // script.
            r.commands.clear();
            r.error = "script:" + std::to_string(number) + ": " + error;
            return r;
        }
        r.commands.push_back(std::move(cmd));
    }
    return r;
}
