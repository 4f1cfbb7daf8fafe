// Writes the MS-NRBF streams of the save files: a boxed bool / Int32 / Int64, a single primitive
// array of Int32 / Int64, and an array of G_CommonData+SavePotionData records. The bytes are exactly
// what the .NET binary formatter writes for the same values.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/G_CommonData.h"

class NrbfWriter {
  public:
    static std::string WriteBool(bool value);
    static std::string WriteInt32(int32_t value);
    static std::string WriteInt64(int64_t value);
    static std::string WriteInt32Array(const std::vector<int32_t>& values);
    static std::string WriteInt64Array(const std::vector<int64_t>& values);
    static std::string WritePotionArray(const std::vector<G_CommonData::SavePotionData>& values);

  private:
    explicit NrbfWriter(size_t reserve) { out_.reserve(reserve); }
    void Header();
    void End();
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void I32(int32_t v);
    void I64(int64_t v);
    void String(const char* s);  // length-prefixed UTF-8
    void BoxedPrimitive(const char* className, uint8_t primitiveType);

    std::string out_;
};
