// Reads the MS-NRBF streams of the save files, and only the shapes NrbfWriter writes (which are the
// .NET binary formatter's for these values). Save files are outside input: every length is checked
// against the bytes left before anything is allocated, any other record, kind or name fails the
// stream, and the work is bounded by the input's size.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/core/G_CommonData.h"

class NrbfReader {
  public:
    using Value = std::variant<bool, int32_t, int64_t, std::vector<int32_t>, std::vector<int64_t>,
                               std::vector<G_CommonData::SavePotionData>>;

    // The stream's root value, or nothing when the stream is not one of the known shapes; `error`
    // then says why (for tests and diagnostics).
    static std::optional<Value> Read(std::string_view bytes, std::string* error = nullptr);

  private:
    explicit NrbfReader(std::string_view bytes) : in_(bytes) {}

    bool Fail(const char* why);
    bool U8(uint8_t& v);
    bool I32(int32_t& v);
    bool I64(int64_t& v);
    bool String(std::string_view& s);
    bool Expect(uint8_t expected, const char* why);
    bool ExpectI32(int32_t expected, const char* why);
    bool ExpectString(std::string_view expected, const char* why);
    size_t Left() const { return in_.size() - pos_; }

    bool Header();
    bool BoxedPrimitive(Value& out);
    bool PrimitiveArray(Value& out);
    bool PotionArray(Value& out);
    bool PotionMembers(G_CommonData::SavePotionData& p);

    std::string_view in_;
    size_t pos_ = 0;
    const char* error_ = nullptr;
};
