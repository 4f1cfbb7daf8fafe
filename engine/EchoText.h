// Outside input (an option value, a settings line, a script word, a path) repeated in a message,
// made safe to print: a terminal escape sequence or a line break in it must not act on the terminal
// or forge a second message line. Control characters (C0, DEL and C1), bytes that are not UTF-8 and
// the backslash itself come out as \xNN; other text, Korean included, stays as it is. Text beyond
// `maxChars` characters is cut and ends in "...".
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr size_t kEchoMaxChars = 160;

std::string EchoText(std::string_view text, size_t maxChars = kEchoMaxChars);

}  // namespace eng
