// A small JSON reader for the engine's data files (skeleton data). Values are immutable once parsed;
// objects keep their keys in file order. Lookups of a missing key or index give a shared null value,
// so readers can chain them and test the type at the end.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Json {
  public:
    enum class Type : unsigned char { Null, Bool, Number, String, Array, Object };

    // Parses a whole document; on failure returns false and leaves a message with the byte offset.
    static bool parse(std::string_view text, Json& out, std::string* error = nullptr);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    bool asBool(bool fallback = false) const { return type_ == Type::Bool ? bool_ : fallback; }
    double asNumber(double fallback = 0.0) const { return type_ == Type::Number ? number_ : fallback; }
    float asFloat(float fallback = 0.0f) const {
        return type_ == Type::Number ? static_cast<float>(number_) : fallback;
    }
    const std::string& asString() const { return string_; }  // empty unless a string

    // Arrays and objects: element count, element by index (objects: values in key order).
    size_t size() const { return values_.size(); }
    const Json& operator[](size_t index) const;
    // Objects: value by key (null value when missing), key by index.
    const Json& operator[](std::string_view key) const;
    const Json* find(std::string_view key) const;
    const std::string& keyAt(size_t index) const;

  private:
    friend class JsonReader;
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<std::string> keys_;  // objects only, parallel to values_
    std::vector<Json> values_;
};

}  // namespace eng
