// The few MS-NRBF constants the save files use: record types, binary and primitive type codes, and
// the fixed names of the records. Shared by NrbfWriter and NrbfReader so both speak the same shapes.
#pragma once
#include <cstdint>

struct NrbfFormat {
    // Record types.
    static constexpr uint8_t kSerializedStreamHeader = 0;
    static constexpr uint8_t kClassWithId = 1;
    static constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
    static constexpr uint8_t kClassWithMembersAndTypes = 5;
    static constexpr uint8_t kBinaryArray = 7;
    static constexpr uint8_t kMemberReference = 9;
    static constexpr uint8_t kMessageEnd = 11;
    static constexpr uint8_t kBinaryLibrary = 12;
    static constexpr uint8_t kArraySinglePrimitive = 15;

    // Binary types of members and array elements.
    static constexpr uint8_t kBinaryTypePrimitive = 0;
    static constexpr uint8_t kBinaryTypeClass = 4;
    // Binary array kinds.
    static constexpr uint8_t kArraySingle = 0;

    // Primitive types.
    static constexpr uint8_t kBoolean = 1;
    static constexpr uint8_t kInt32 = 8;
    static constexpr uint8_t kInt64 = 9;

    // Header values every stream carries.
    static constexpr int32_t kRootId = 1;
    static constexpr int32_t kHeaderId = -1;
    static constexpr int32_t kMajorVersion = 1;
    static constexpr int32_t kMinorVersion = 0;
    // In the potion stream the library takes id 2 and the records 3, 4, 5 ... as .NET numbers them.
    static constexpr int32_t kLibraryId = 2;
    static constexpr int32_t kFirstElementId = 3;

    static constexpr const char* kValueMember = "m_value";
    static constexpr const char* kBooleanClass = "System.Boolean";
    static constexpr const char* kInt32Class = "System.Int32";
    static constexpr const char* kInt64Class = "System.Int64";
    static constexpr const char* kPotionClass = "G_CommonData+SavePotionData";
    static constexpr const char* kPotionMembers[3] = {"bEnable", "nType", "nLevel"};
    // The game's code library as it stands in "PotionData.df"; one fixed name for writing and reading.
    static constexpr const char* kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};
