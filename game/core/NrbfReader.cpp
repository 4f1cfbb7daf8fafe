/*
 * Parses the bytes of one save file into a single typed value, in one forward pass. Read checks
 * the header, picks a parser by the root record's type byte, and then requires the message end.
 * The parsers are built from small readers that share the cursor pos_ and check the bytes left
 * before moving it. Every refusal goes through Fail and travels up as false, so the checks are
 * chained with && and || in exactly the order the fields stand in the stream; reordering them
 * would misread it.
 */
#include "game/core/NrbfReader.h"

#include "game/core/NrbfFormat.h"

// The ok flag gates each step, so nothing is read after a failure. The error text is written only
// on failure and may be left null by the caller.
std::optional<NrbfReader::Value> NrbfReader::Read(std::string_view bytes, std::string* error) {
    NrbfReader r(bytes);
    Value value;
    bool ok = r.Header();
    uint8_t record = 0;
    if (ok) ok = r.U8(record);
    if (ok) {
        switch (record) {
            case NrbfFormat::kSystemClassWithMembersAndTypes:
                ok = r.BoxedPrimitive(value);
                break;
            case NrbfFormat::kArraySinglePrimitive:
                ok = r.PrimitiveArray(value);
                break;
            // A potion stream names its library before its array, so the library record is what
            // identifies it here.
            case NrbfFormat::kBinaryLibrary:
                ok = r.PotionArray(value);
                break;
            default:
                ok = r.Fail("unexpected root record");
        }
    }
    if (ok) ok = r.Expect(NrbfFormat::kMessageEnd, "missing message end");
    // Anything after the message end is damage, not a second value.
    if (ok && r.Left() != 0) ok = r.Fail("bytes after message end");
    if (!ok) {
        if (error) *error = r.error_ ? r.error_ : "malformed";
        return std::nullopt;
    }
    return value;
}

// Returns false so that callers can return its result directly. The first reason is kept because
// it lies closest to the damage.
bool NrbfReader::Fail(const char* why) {
    if (!error_) error_ = why;
    return false;
}

bool NrbfReader::U8(uint8_t& v) {
    if (Left() < 1) return Fail("truncated");
    v = static_cast<uint8_t>(in_[pos_++]);
    return true;
}

// Assembles the little-endian bytes in an unsigned value, so host byte order and alignment do not
// matter: D0 07 00 00 gives 208 + 7 * 256 = 2000. The cursor stays put when fewer than four bytes
// are left.
bool NrbfReader::I32(int32_t& v) {
    if (Left() < 4) return Fail("truncated");
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{static_cast<uint8_t>(in_[pos_ + i])} << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
}

bool NrbfReader::I64(int64_t& v) {
    if (Left() < 8) return Fail("truncated");
    uint64_t u = 0;
    // Each byte is widened to 64 bits before the shift, which goes up to 56.
    for (int i = 0; i < 8; ++i) u |= uint64_t{static_cast<uint8_t>(in_[pos_ + i])} << (8 * i);
    pos_ += 8;
    v = static_cast<int64_t>(u);
    return true;
}

// The result is a view into the input, not a copy. A length of 300 is stored as AC 02: 2C is 44,
// plus 2 << 7 = 256.
bool NrbfReader::String(std::string_view& s) {
    // 7-bit varint length of at most five bytes, then that many bytes. The formatter writes the
    // shortest form, so a last byte of zero after a continuation (12 as 8c 00) is refused too.
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) return Fail("string length too long");
        uint8_t b = 0;
        if (!U8(b)) return false;
        // Four bytes already gave 28 bits, so the fifth may add only three, which caps the length
        // at 2^31 - 1. The test also refuses a fifth byte with its continuation bit set.
        if (shift == 28 && b > 0x07) return Fail("string length too long");
        // A zero in the first byte is allowed: it is the empty string.
        if (shift > 0 && b == 0) return Fail("string length not in its shortest form");
        length |= uint32_t{b & 0x7Fu} << shift;
        if (!(b & 0x80)) break;
    }
    if (length > Left()) return Fail("string runs past the end");
    s = in_.substr(pos_, length);
    pos_ += length;
    return true;
}

// On exhausted input the reason stays "truncated"; the caller's text is used only for a byte that
// was read and differs.
bool NrbfReader::Expect(uint8_t expected, const char* why) {
    uint8_t v = 0;
    if (!U8(v)) return false;
    return v == expected || Fail(why);
}

bool NrbfReader::ExpectI32(int32_t expected, const char* why) {
    int32_t v = 0;
    if (!I32(v)) return false;
    return v == expected || Fail(why);
}

bool NrbfReader::ExpectString(std::string_view expected, const char* why) {
    std::string_view s;
    if (!String(s)) return false;
    return s == expected || Fail(why);
}

// Consumes 17 bytes, the record type and four Int32 values, leaving the cursor on the root
// record's type byte.
bool NrbfReader::Header() {
    return Expect(NrbfFormat::kSerializedStreamHeader, "not a serialization header") &&
           ExpectI32(NrbfFormat::kRootId, "unexpected root id") &&
           ExpectI32(NrbfFormat::kHeaderId, "unexpected header id") &&
           ExpectI32(NrbfFormat::kMajorVersion, "unexpected major version") &&
           ExpectI32(NrbfFormat::kMinorVersion, "unexpected minor version");
}

// Read has already consumed the record type, so this starts at the object id. The class name
// decides which primitive code must follow: "System.Int64" with the Int32 code is refused.
bool NrbfReader::BoxedPrimitive(Value& out) {
    std::string_view className;
    if (!ExpectI32(NrbfFormat::kRootId, "unexpected object id") || !String(className)) return false;
    uint8_t primitive = 0;
    if (className == NrbfFormat::kBooleanClass) {
        primitive = NrbfFormat::kBoolean;
    } else if (className == NrbfFormat::kInt32Class) {
        primitive = NrbfFormat::kInt32;
    } else if (className == NrbfFormat::kInt64Class) {
        primitive = NrbfFormat::kInt64;
    } else {
        return Fail("unexpected class");
    }
    if (!ExpectI32(1, "unexpected member count") ||
        !ExpectString(NrbfFormat::kValueMember, "unexpected member name") ||
        !Expect(NrbfFormat::kBinaryTypePrimitive, "member is not primitive") ||
        !Expect(primitive, "member type does not match the class"))
        return false;
    switch (primitive) {
        case NrbfFormat::kBoolean: {
            uint8_t b = 0;
            if (!U8(b)) return false;
            if (b > 1) return Fail("bool byte is neither 0 nor 1");
            // The comparison yields a bool, so the variant takes its bool alternative. Callers
            // test which alternative is held, so the exact type assigned here and in the cases
            // below matters.
            out = b == 1;
            return true;
        }
        case NrbfFormat::kInt32: {
            int32_t v = 0;
            if (!I32(v)) return false;
            out = v;
            return true;
        }
        // Only Int64 reaches this case, as the class name check above lets just three codes
        // through.
        default: {
            int64_t v = 0;
            if (!I64(v)) return false;
            out = v;
            return true;
        }
    }
}

bool NrbfReader::PrimitiveArray(Value& out) {
    int32_t length = 0;
    uint8_t primitive = 0;
    if (!ExpectI32(NrbfFormat::kRootId, "unexpected object id") || !I32(length) || !U8(primitive))
        return false;
    // Must precede the cast, which would turn -1 into a huge size_t.
    if (length < 0) return Fail("negative array length");
    const auto n = static_cast<size_t>(length);
    if (primitive == NrbfFormat::kInt32) {
        // Dividing the bytes left, rather than multiplying n, cannot overflow and bounds the
        // allocation: with 20 bytes left, at most 5 elements are accepted.
        if (n > Left() / 4) return Fail("array runs past the end");
        std::vector<int32_t> values(n);
        // The results can be ignored because the check above has shown that all n elements are
        // present.
        for (int32_t& v : values) I32(v);
        out = std::move(values);
        return true;
    }
    if (primitive == NrbfFormat::kInt64) {
        if (n > Left() / 8) return Fail("array runs past the end");
        std::vector<int64_t> values(n);
        for (int64_t& v : values) I64(v);
        out = std::move(values);
        return true;
    }
    return Fail("unexpected array element type");
}

// Reads 9 bytes. With a record byte and two 4-byte ids before them, they make up the 18 bytes
// PotionArray counts for a record. A failure may leave p partly filled, but PotionArray then drops
// its whole list.
bool NrbfReader::PotionMembers(G_CommonData::SavePotionData& p) {
    uint8_t enable = 0;
    if (!U8(enable) || !I32(p.nType) || !I32(p.nLevel)) return false;
    if (enable > 1) return Fail("bool byte is neither 0 nor 1");
    p.bEnable = enable == 1;
    return true;
}

// The formatter numbers this stream fixedly: the array 1, the library 2, the records 3, 4, 5 ...
// referenced and written in element order. Only that numbering is accepted, so every stream read
// has one meaning and writes back to the same bytes.
bool NrbfReader::PotionArray(Value& out) {
    int32_t length = 0;
    if (!ExpectI32(NrbfFormat::kLibraryId, "unexpected library id") ||
        !ExpectString(NrbfFormat::kLibraryName, "unknown library") ||
        !Expect(NrbfFormat::kBinaryArray, "expected an array after the library") ||
        !ExpectI32(NrbfFormat::kRootId, "unexpected object id") ||
        !Expect(NrbfFormat::kArraySingle, "array is not single-dimension") ||
        !ExpectI32(1, "array rank is not 1") || !I32(length) ||
        !Expect(NrbfFormat::kBinaryTypeClass, "array elements are not of a class") ||
        !ExpectString(NrbfFormat::kPotionClass, "unexpected element class") ||
        !ExpectI32(NrbfFormat::kLibraryId, "element class in another library"))
        return false;
    if (length < 0) return Fail("negative array length");
    const auto n = static_cast<size_t>(length);
    // Each element costs a 5-byte reference and a record of at least 18 bytes: bounds the
    // allocation by the input before anything is allocated.
    if (n > Left() / 23) return Fail("array runs past the end");

    // All references come first and the records follow as a block, so 16 slots give ids 3 to 18
    // here and the same ids again below. An array of length zero skips both loops and has no class
    // metadata.
    for (size_t i = 0; i < n; ++i) {
        if (!Expect(NrbfFormat::kMemberReference, "expected a member reference") ||
            !ExpectI32(NrbfFormat::kFirstElementId + static_cast<int32_t>(i), "unexpected element reference"))
            return false;
    }

    std::vector<G_CommonData::SavePotionData> values(n);
    for (size_t i = 0; i < n; ++i) {
        const int32_t id = NrbfFormat::kFirstElementId + static_cast<int32_t>(i);
        // Later records carry just their own id and the id of the first record, whose class
        // description they reuse.
        if (i == 0) {
            // The first record carries the class metadata.
            if (!Expect(NrbfFormat::kClassWithMembersAndTypes, "expected class metadata") ||
                !ExpectI32(id, "unexpected record id") ||
                !ExpectString(NrbfFormat::kPotionClass, "unexpected class") ||
                !ExpectI32(3, "unexpected member count"))
                return false;
            for (const char* name : NrbfFormat::kPotionMembers)
                if (!ExpectString(name, "unexpected member name")) return false;
            // The three binary types stand together, followed by the three primitive types, not in
            // pairs per member.
            for (int m = 0; m < 3; ++m)
                if (!Expect(NrbfFormat::kBinaryTypePrimitive, "member is not primitive")) return false;
            if (!Expect(NrbfFormat::kBoolean, "unexpected member type") ||
                !Expect(NrbfFormat::kInt32, "unexpected member type") ||
                !Expect(NrbfFormat::kInt32, "unexpected member type") ||
                !ExpectI32(NrbfFormat::kLibraryId, "class in another library"))
                return false;
        } else if (!Expect(NrbfFormat::kClassWithId, "expected a record with metadata id") ||
                   !ExpectI32(id, "unexpected record id") ||
                   !ExpectI32(NrbfFormat::kFirstElementId, "record refers to unknown metadata")) {
            return false;
        }
        // Both branches leave the cursor at the member values, whose order was fixed by the names
        // checked in the first record.
        if (!PotionMembers(values[i])) return false;
    }
    // The output is assigned only once every element has been read.
    out = std::move(values);
    return true;
}
