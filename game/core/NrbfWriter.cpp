/*
 * Each public Write call builds one complete stream in a local writer and moves its buffer out.
 * The format is purely sequential, so the order of the calls is the layout: Header first, then the
 * records, then End. Header names kRootId as the root, and the value's own record must carry that
 * same id. Numbers are split into bytes by shifting, so the result does not depend on the host's
 * byte order. NrbfReader accepts only these shapes, so a change here needs its counterpart there.
 */
#include "game/core/NrbfWriter.h"

#include <cstring>

#include "game/core/NrbfFormat.h"

void NrbfWriter::I32(int32_t v) {
    // Shifting the unsigned copy keeps the bit pattern of negatives: -2 comes out as FE FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));  // little-endian
}

void NrbfWriter::I64(int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
}

// The prefix counts bytes, not characters, and the text ends at the first NUL.
void NrbfWriter::String(const char* s) {
    // The length is a 7-bit varint: low groups first, high bit set on all but the last byte.
    auto n = static_cast<uint32_t>(std::strlen(s));
    // The body runs at least once, so an empty string still gets its length byte 0. A length of
    // 200 gives C8 01: the low seven bits 48 with the high bit set, then 1.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        U8(b);
    } while (n);
    out_.append(s);
}

void NrbfWriter::End() {
    U8(NrbfFormat::kMessageEnd);
}

void NrbfWriter::Header() {
    U8(NrbfFormat::kSerializedStreamHeader);
    I32(NrbfFormat::kRootId);
    I32(NrbfFormat::kHeaderId);
    I32(NrbfFormat::kMajorVersion);
    I32(NrbfFormat::kMinorVersion);
}

// A boxed primitive root is a system class with the single member m_value.
void NrbfWriter::BoxedPrimitive(const char* className, uint8_t primitiveType) {
    Header();
    U8(NrbfFormat::kSystemClassWithMembersAndTypes);
    I32(NrbfFormat::kRootId);
    String(className);
    I32(1);
    String(NrbfFormat::kValueMember);
    U8(NrbfFormat::kBinaryTypePrimitive);
    // The record is still open here: the caller must append the value next, in the width that
    // primitiveType announces.
    U8(primitiveType);
}

std::string NrbfWriter::WriteBool(bool value) {
    NrbfWriter w(64);
    w.BoxedPrimitive(NrbfFormat::kBooleanClass, NrbfFormat::kBoolean);
    w.U8(value ? 1 : 0);
    w.End();
    // out_ is a member, so without the move the return would copy it.
    return std::move(w.out_);
}

std::string NrbfWriter::WriteInt32(int32_t value) {
    NrbfWriter w(64);
    w.BoxedPrimitive(NrbfFormat::kInt32Class, NrbfFormat::kInt32);
    w.I32(value);
    w.End();
    return std::move(w.out_);
}

std::string NrbfWriter::WriteInt64(int64_t value) {
    NrbfWriter w(64);
    w.BoxedPrimitive(NrbfFormat::kInt64Class, NrbfFormat::kInt64);
    w.I64(value);
    w.End();
    return std::move(w.out_);
}

std::string NrbfWriter::WriteInt32Array(const std::vector<int32_t>& values) {
    // Header takes 17 bytes, the array record's fields 10 and End 1, so 32 covers the fixed part;
    // three values give 28 + 12 = 40 bytes.
    NrbfWriter w(32 + 4 * values.size());
    w.Header();
    w.U8(NrbfFormat::kArraySinglePrimitive);
    w.I32(NrbfFormat::kRootId);
    w.I32(static_cast<int32_t>(values.size()));
    w.U8(NrbfFormat::kInt32);
    for (int32_t v : values) w.I32(v);
    w.End();
    return std::move(w.out_);
}

std::string NrbfWriter::WriteInt64Array(const std::vector<int64_t>& values) {
    NrbfWriter w(32 + 8 * values.size());
    w.Header();
    w.U8(NrbfFormat::kArraySinglePrimitive);
    w.I32(NrbfFormat::kRootId);
    w.I32(static_cast<int32_t>(values.size()));
    w.U8(NrbfFormat::kInt64);
    for (int64_t v : values) w.I64(v);
    w.End();
    return std::move(w.out_);
}

std::string NrbfWriter::WritePotionArray(const std::vector<G_CommonData::SavePotionData>& values) {
    // Each element after the first takes 23 bytes: 5 for its reference, 9 for the record head and
    // 9 for the values. The 256 is only a reservation; the string grows if needed.
    NrbfWriter w(256 + 23 * values.size());
    w.Header();
    w.U8(NrbfFormat::kBinaryLibrary);
    w.I32(NrbfFormat::kLibraryId);
    w.String(NrbfFormat::kLibraryName);

    const auto count = static_cast<int32_t>(values.size());
    w.U8(NrbfFormat::kBinaryArray);
    w.I32(NrbfFormat::kRootId);
    w.U8(NrbfFormat::kArraySingle);
    w.I32(1);  // rank
    w.I32(count);
    w.U8(NrbfFormat::kBinaryTypeClass);
    w.String(NrbfFormat::kPotionClass);
    w.I32(NrbfFormat::kLibraryId);
    // The array body holds only references, pointing forward to the records below, so both loops
    // must hand out the same ids. An empty array ends here, without any class metadata.
    for (int32_t i = 0; i < count; ++i) {
        w.U8(NrbfFormat::kMemberReference);
        w.I32(NrbfFormat::kFirstElementId + i);
    }

    // The first record carries the class metadata; the later ones refer to it by its id.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = NrbfFormat::kFirstElementId + i;
        if (i == 0) {
            w.U8(NrbfFormat::kClassWithMembersAndTypes);
            w.I32(id);
            w.String(NrbfFormat::kPotionClass);
            w.I32(3);
            // Names, kinds and primitive types are three parallel lists in member order; the
            // values written below must follow that order too.
            for (const char* name : NrbfFormat::kPotionMembers) w.String(name);
            for (int m = 0; m < 3; ++m) w.U8(NrbfFormat::kBinaryTypePrimitive);
            w.U8(NrbfFormat::kBoolean);
            w.U8(NrbfFormat::kInt32);
            w.U8(NrbfFormat::kInt32);
            w.I32(NrbfFormat::kLibraryId);
        } else {
            w.U8(NrbfFormat::kClassWithId);
            w.I32(id);
            // Points at the first element, whose record holds the metadata.
            w.I32(NrbfFormat::kFirstElementId);
        }
        const G_CommonData::SavePotionData& p = values[static_cast<size_t>(i)];
        w.U8(p.bEnable ? 1 : 0);
        w.I32(p.nType);
        w.I32(p.nLevel);
    }
    w.End();
    return std::move(w.out_);
}
