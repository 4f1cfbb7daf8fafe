/*
 * Turns JSON text into a tree of Json values in one forward pass, then answers lookups on that
 * tree. The reader's position moves through the text as value picks a parser from the next
 * character, and arrays and objects call value again for their contents. A parser returns false on
 * failure, which unwinds the whole descent, and the first message stays with the position where
 * reading stopped. Parse hands the tree to the caller only when the entire text was read.
 */
#include "engine/Json.h"

#include <cstdint>
#include <string_view>

#include "engine/DecimalText.h"

namespace eng {

namespace {
// Built on first use and returned by reference, so a failed lookup can be followed by further
// lookups without a null check.
const Json& nullValue() {
    static const Json value;
    return value;
}
const std::string& emptyString() {
    static const std::string value;
    return value;
}
}  // namespace

// Recursive descent over the text; depth is limited so a hostile file cannot exhaust the stack.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool document(Json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        if (pos_ != text_.size()) return fail("unexpected text after the value");
        return true;
    }
    std::string error() const { return error_ + " at byte " + std::to_string(pos_); }

  private:
    static constexpr int kMaxDepth = 128;

    // Only the first message is kept, and the false result lets a parser report and give up in one
    // statement.
    bool fail(const char* message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // substr shortens the piece at the end of the text, so a cut-off word such as tru compares
    // unequal instead of reading past the end.
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return fail("invalid literal");
        pos_ += word.size();
        return true;
    }

    // Expects a fresh out, because array and object append to it without clearing. The outermost
    // value has depth 0 and depth 128 is still accepted, so at most 129 values can sit inside one
    // another.
    bool value(Json& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        if (pos_ >= text_.size()) return fail("unexpected end of text");
        const char c = text_[pos_];
        switch (c) {
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case '"':
                out.type_ = Json::Type::String;
                return string(out.string_);
            case 't':
                out.type_ = Json::Type::Bool;
                out.bool_ = true;
                return literal("true");
            case 'f':
                out.type_ = Json::Type::Bool;
                out.bool_ = false;
                return literal("false");
            case 'n':
                out.type_ = Json::Type::Null;
                return literal("null");
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return number(out);
                return fail("unexpected character");
        }
    }

    bool number(Json& out) {
        // Check the JSON grammar first (from_chars alone would accept "01" or "1.").
        const size_t start = pos_;
        size_t p = pos_;
        auto digits = [&] {
            const size_t from = p;
            while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9') ++p;
            return p > from;
        };
        if (p < text_.size() && text_[p] == '-') ++p;
        // A leading zero ends the integer part. For 01 this reads 0 and leaves the 1, which the
        // caller then rejects because it expects a comma, a closing bracket or the end.
        if (p < text_.size() && text_[p] == '0') {
            ++p;
        } else if (!digits()) {
            return fail("invalid number");
        }
        if (p < text_.size() && text_[p] == '.') {
            ++p;
            if (!digits()) return fail("invalid number");
        }
        if (p < text_.size() && (text_[p] == 'e' || text_[p] == 'E')) {
            ++p;
            if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
            if (!digits()) return fail("invalid number");
        }
        double v = 0.0;
        if (!ParseDecimal(std::string_view(text_).substr(start, p - start), v))
            return fail("number out of range");
        out.type_ = Json::Type::Number;
        out.number_ = v;
        // pos_ moves only on success, so an error in a number is reported at its first character.
        pos_ = p;
        return true;
    }

    bool hex4(uint32_t& out) {
        if (pos_ + 4 > text_.size()) return fail("bad \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            out <<= 4;
            if (h >= '0' && h <= '9')
                out |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                out |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                out |= static_cast<uint32_t>(h - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    // Writes the shortest UTF-8 form of the code point: the lead byte carries the top bits and
    // each following byte six more. For 0xE9 that is 0xC3, from 0xC0 | 3, then 0xA9, from 0x80 |
    // 0x29.
    static void appendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Starts on the opening quote and, on success, ends just past the closing one. Bytes from 0x80
    // up are copied unchanged.
    bool string(std::string& out) {
        ++pos_;  // opening quote
        out.clear();
        while (true) {
            if (pos_ >= text_.size()) return fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and would count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return fail("unterminated string");
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    // Code points above 0xFFFF come as a high and a low surrogate, each giving ten
                    // bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        if (text_.substr(pos_, 2) != "\\u") return fail("unpaired surrogate");
                        pos_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("unpaired surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return fail("unpaired surrogate");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("bad escape");
            }
        }
    }

    bool array(Json& out, int depth) {
        ++pos_;
        out.type_ = Json::Type::Array;
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            skipSpace();
            // The element is parsed in place at the back of the vector. The reference stays valid
            // because nested calls grow only the element's own vectors. After a comma a value must
            // follow, so [1,] fails.
            out.values_.emplace_back();
            if (!value(out.values_.back(), depth + 1)) return false;
            skipSpace();
            if (pos_ >= text_.size()) return fail("unterminated array");
            const char c = text_[pos_++];
            if (c == ']') return true;
            if (c != ',') return fail("expected ',' or ']'");
        }
    }

    bool object(Json& out, int depth) {
        ++pos_;
        out.type_ = Json::Type::Object;
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a key");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return fail("expected ':'");
            ++pos_;
            skipSpace();
            // Parsed into a local first, since the key may already have an entry. keys_ and
            // values_ grow together, so an index fits both; {"a":1,"b":2,"a":3} keeps the order a,
            // b with values 3, 2.
            Json v;
            if (!value(v, depth + 1)) return false;
            // A repeated key keeps the last value, as most readers do.
            bool replaced = false;
            for (size_t i = 0; i < out.keys_.size(); ++i)
                if (out.keys_[i] == key) {
                    out.values_[i] = std::move(v);
                    replaced = true;
                    break;
                }
            if (!replaced) {
                out.keys_.push_back(std::move(key));
                out.values_.push_back(std::move(v));
            }
            skipSpace();
            if (pos_ >= text_.size()) return fail("unterminated object");
            const char c = text_[pos_++];
            if (c == '}') return true;
            if (c != ',') return fail("expected ',' or '}'");
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};

bool Json::parse(std::string_view text, Json& out, std::string* error) {
    JsonReader reader(text);
    // Parsing goes into a local, so out keeps its old contents on failure; error is written only
    // on failure.
    Json result;
    if (!reader.document(result)) {
        if (error) *error = reader.error();
        return false;
    }
    out = std::move(result);
    return true;
}

// Serves arrays and objects alike. The reference points into this value or at the shared null, so
// it must not outlive this value.
const Json& Json::operator[](size_t index) const {
    return index < values_.size() ? values_[index] : nullValue();
}

// A linear scan that returns null for anything but an object, so callers can tell a missing key
// from a stored null, which operator[] cannot show.
const Json* Json::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &values_[i];
    return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* v = find(key);
    return v ? *v : nullValue();
}

const std::string& Json::keyAt(size_t index) const {
    return index < keys_.size() ? keys_[index] : emptyString();
}

}  // namespace eng
