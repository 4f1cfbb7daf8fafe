#include "engine/TextLabel.h"

namespace eng {

// Out of line: inlined into callers passing short literals, GCC 12 reports a false -Wrestrict.
void TextLabel::setText(std::string_view t) {
    text_.assign(t);
}

}  // namespace eng
