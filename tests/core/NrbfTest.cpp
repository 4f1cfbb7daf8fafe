// The NRBF writer and reader against files written by Mono's BinaryFormatter (tests/core/fixtures,
// made by tools/nrbf-fixtures), and the reader against damaged input.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "game/core/NrbfReader.h"
#include "game/core/NrbfWriter.h"
#include "tools/nrbf-fixtures/Manifest.h"

namespace {

// Checks the NRBF writer and reader in both directions: a manifest pairs each fixture file with
// the value it holds, the writer must turn that value into the file's exact bytes, and the reader
// must turn those bytes back into an equal value. The other tests feed the reader cut, patched or
// damaged streams. The patch offsets are counted by hand from the record layout, so a change to
// that layout moves them and the patch table must follow.
const std::string kFixtures = std::string(POTION_SOURCE_DIR) + "/tests/core/fixtures/";

// A file that won't open marks the test as failed but does not stop it; the caller then gets an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    EXPECT_TRUE(f) << path;
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

const std::vector<FixtureCase>& Cases() {
    static const std::vector<FixtureCase> cases = LoadFixtureManifest(kFixtures + "manifest.txt");
    return cases;
}

TEST(NrbfFixtures, CoverEveryKind) {
    // index() tells which alternative of the variant a case holds, so as many distinct indexes as
    // alternatives means none lacks a fixture. The minimum count keeps the loops below from
    // passing on an empty manifest.
    std::set<size_t> kinds;
    for (const FixtureCase& c : Cases()) kinds.insert(c.value.index());
    EXPECT_EQ(kinds.size(), std::variant_size_v<NrbfReader::Value>);
    EXPECT_GE(Cases().size(), 40u);
}

TEST(NrbfWriter, WritesTheFormattersBytes) {
    for (const FixtureCase& c : Cases())
        EXPECT_EQ(WriteWithOurWriter(c.value), ReadFile(kFixtures + c.file)) << c.file;
}

TEST(NrbfReader, ReadsTheFormattersFiles) {
    for (const FixtureCase& c : Cases()) {
        std::string error;
        const auto value = NrbfReader::Read(ReadFile(kFixtures + c.file), &error);
        // Has to stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(value) << c.file << ": " << error;
        EXPECT_TRUE(*value == c.value) << c.file;
    }
}

TEST(NrbfReader, BoolValueIsOneByte) {
    const std::string f = NrbfWriter::WriteBool(false), t = NrbfWriter::WriteBool(true);
    ASSERT_EQ(f.size(), t.size());
    // They differ in exactly the value byte, just before the message end.
    EXPECT_EQ(f.substr(0, f.size() - 2), t.substr(0, t.size() - 2));
    EXPECT_EQ(f[f.size() - 2], '\0');
    EXPECT_EQ(t[t.size() - 2], '\1');
    // A value byte of 2 must be refused: read as true, it would be written back as 1 and the bytes
    // would no longer match.
    std::string two = t;
    two[two.size() - 2] = '\2';
    EXPECT_FALSE(NrbfReader::Read(two));
    EXPECT_EQ(std::get<bool>(*NrbfReader::Read(f)), false);
    EXPECT_EQ(std::get<bool>(*NrbfReader::Read(t)), true);
}

TEST(NrbfReader, EveryCutShortStreamFails) {
    for (const FixtureCase& c : Cases()) {
        const std::string bytes = ReadFile(kFixtures + c.file);
        // n runs from the empty stream to one byte short of the whole, so a stream lacking just
        // its message end must fail too.
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(NrbfReader::Read(std::string_view(bytes).substr(0, n))) << c.file << " cut at " << n;
    }
}

// Patches little-endian int32 `v` at `offset` of a copy of `bytes`.
std::string Patch32(std::string bytes, size_t offset, int32_t v) {
    // Going through uint32_t shifts the plain bit pattern: -5 becomes fb ff ff ff and 0x7FFFFFFF
    // becomes ff ff ff 7f.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return bytes;
}
std::string Patch8(std::string bytes, size_t offset, uint8_t v) {
    bytes[offset] = static_cast<char>(v);
    return bytes;
}

TEST(NrbfReader, RejectsWhatTheFormatterNeverWrites) {
    // The layout the offsets below rely on: header 0-16, record type 17, object id 18, name length
    // 22, class name 23-34, member count 35, name length 39, member name 40-46, type bytes 47 and
    // 48, value 49-52, message end 53.
    const std::string i32 = NrbfWriter::WriteInt32(7);
    const std::string arr = NrbfWriter::WriteInt32Array({1, 2, 3});
    const std::string arr64 = NrbfWriter::WriteInt64Array({1, 2});
    const std::vector<G_CommonData::SavePotionData> two = {{true, 1, 2}, {false, 3, 4}};
    const std::string pot = NrbfWriter::WritePotionArray(two);
    // Offsets in the potion stream: header 17, library record 1+4+1+70 = 76 -> array record at 93.
    const size_t arrayLen = 93 + 1 + 4 + 1 + 4;          // length field of the array record
    // Comes to 140. A reference is a type byte and a 4-byte id, so firstRef + 1 is the first id
    // and firstRef + 6 the second.
    const size_t firstRef = arrayLen + 4 + 1 + 28 + 4;   // first member reference record
    // Counted back from the end: the message end, 9 bytes of values (a bool and two int32), then 9
    // bytes of record type, object id and metadata id. The ids therefore lie at +1 and +5.
    const size_t secondRecord = pot.size() - 1 - 9 - 9;  // the class-with-id record of element 2
    struct Row {
        const char* what;
        std::string bytes;
    };
    const Row rows[] = {
        {"empty input", ""},
        {"header record type", Patch8(i32, 0, 1)},
        {"root id", Patch32(i32, 1, 2)},
        {"header id", Patch32(i32, 5, 0)},
        {"major version", Patch32(i32, 9, 2)},
        {"minor version", Patch32(i32, 13, 1)},
        {"unknown root record", Patch8(i32, 17, 16)},
        {"unknown class", Patch8(i32, 34, '6')},  // System.Int36
        {"member count", Patch32(i32, 35, 2)},
        {"member name", Patch8(i32, 40, 'M')},
        {"member type does not match class", Patch8(i32, 48, 9)},
        {"member not primitive", Patch8(i32, 47, 2)},
        {"missing message end", Patch8(i32, i32.size() - 1, 0)},
        {"bytes after message end", i32 + std::string(1, '\x0b')},
        {"array length beyond the input", Patch32(arr, 22, 0x7FFFFFFF)},
        {"negative array length", Patch32(arr, 22, -1)},
        {"array element type", Patch8(arr, 26, 7)},
        {"array of int64 cut", Patch32(arr64, 22, 3)},
        {"library name", Patch8(pot, 30, 'B')},
        {"potion array length beyond the input", Patch32(pot, arrayLen, 0x7FFFFFFF)},
        {"potion array length negative", Patch32(pot, arrayLen, -5)},
        {"potion array rank", Patch32(pot, 99, 2)},
        {"reference to the array itself", Patch32(pot, firstRef + 1, 1)},
        {"element referenced twice", Patch32(pot, firstRef + 1, 4)},
        {"record nobody references", Patch32(pot, secondRecord + 1, 9)},
        {"references out of element order", Patch32(Patch32(pot, firstRef + 1, 4), firstRef + 6, 3)},
        {"library id", Patch32(pot, 18, 6)},
        {"unknown metadata id", Patch32(pot, secondRecord + 5, 4)},
        {"second element with full metadata", Patch8(pot, secondRecord, 5)},
        {"string length varint too long", i32.substr(0, 22) + std::string("\xff\xff\xff\xff\xff\x01", 6)},
        // Found by fuzzing: the class name's length 12 in an overlong two-byte form (8c 00).
        {"fuzzer's overlong class name length",
         std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x04\x01\x00\x00"
                     "\x00\x8c\x00\x53\x79\x73\x74\x65\x6d\x2e\x49\x6e\x74\x33\x32\x01\x00\x00\x00\x07\x6d"
                     "\x5f\x76\x61\x6c\x75\x65\x00\x08\x00\x00\x00\x80\x0b",
                     55)},
        {"class name length overlong", i32.substr(0, 22) + std::string("\x8c\x00", 2) + i32.substr(23)},
        {"member name length overlong", i32.substr(0, 39) + std::string("\x87\x00", 2) + i32.substr(40)},
        {"empty string length overlong", i32.substr(0, 22) + std::string("\x80\x80\x00", 3)},
    };
    for (const Row& r : rows) EXPECT_FALSE(NrbfReader::Read(r.bytes)) << r.what;
    // The untouched streams do read (the table above is not failing for another reason).
    EXPECT_TRUE(NrbfReader::Read(i32) && NrbfReader::Read(arr) && NrbfReader::Read(arr64) &&
                NrbfReader::Read(pot));
}

// The reader accepts exactly the writer's shapes: any damaged byte either fails the stream or
// changes only a value, so what it accepts writes back to the same bytes.
TEST(NrbfReader, AcceptsOnlyCanonicalStreams) {
    const uint8_t replacements[] = {0x00, 0x01, 0x02, 0x05, 0x7F, 0x80, 0xFF};
    for (const FixtureCase& c : Cases()) {
        const std::string bytes = ReadFile(kFixtures + c.file);
        for (size_t i = 0; i < bytes.size(); ++i) {
            for (uint8_t b : replacements) {
                // Where b equals the byte already there, the stream is intact and must round-trip
                // as well. Setting the low value byte of an int32 7 to 0x80 reads as 128, which
                // must write back as 80 00 00 00.
                const std::string damaged = Patch8(bytes, i, b);
                if (const auto value = NrbfReader::Read(damaged)) {
                    ASSERT_EQ(WriteWithOurWriter(*value), damaged)
                        << c.file << " byte " << i << " = " << int(b);
                }
            }
        }
    }
}

}  // namespace
