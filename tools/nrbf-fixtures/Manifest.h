// Reads tests/core/fixtures/manifest.txt ("file kind values...", written by Generate.cs) into the
// NRBF reader's value type, and writes a value with our own writer. Shared by the C++ tests and by
// WriteOurs.cpp, which produces our files for Mono to read back.
#pragma once
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "game/core/NrbfReader.h"
#include "game/core/NrbfWriter.h"

// Each manifest line becomes one case: the loader takes the file name and kind off the line, and
// the kind decides how the rest of that stream is parsed. The C++ type held in the value later
// selects the writer function, so writing does not look at the kind text again. A file that cannot
// be opened or an unknown kind throws, and no partial list is returned.
struct FixtureCase {
    std::string file;
    std::string kind;
    NrbfReader::Value value;
};

// Expects the stream to stand just past the kind. Array kinds read to the end of the line, so a
// line without values gives an empty vector.
inline NrbfReader::Value ParseFixtureValue(const std::string& kind, std::istringstream& in) {
    std::string tok;
    if (kind == "bool") {
        in >> tok;
        return NrbfReader::Value{tok == "1"};
    }
    if (kind == "int32") {
        in >> tok;
        // The cast to the exact width matters: it makes the value go to WriteInt32 and not
        // WriteInt64.
        return NrbfReader::Value{static_cast<int32_t>(std::stol(tok))};
    }
    if (kind == "int64") {
        in >> tok;
        return NrbfReader::Value{static_cast<int64_t>(std::stoll(tok))};
    }
    if (kind == "int32[]") {
        std::vector<int32_t> v;
        while (in >> tok) v.push_back(static_cast<int32_t>(std::stol(tok)));
        return NrbfReader::Value{std::move(v)};
    }
    if (kind == "int64[]") {
        std::vector<int64_t> v;
        while (in >> tok) v.push_back(static_cast<int64_t>(std::stoll(tok)));
        return NrbfReader::Value{std::move(v)};
    }
    if (kind == "potion[]") {
        std::vector<G_CommonData::SavePotionData> v;
        while (in >> tok) {
            G_CommonData::SavePotionData p;
            int e = 0;
            // A potion is one token without spaces: "1,2,4" gives enabled, type 2, level 4. Fewer
            // than three numbers throw.
            if (std::sscanf(tok.c_str(), "%d,%d,%d", &e, &p.nType, &p.nLevel) != 3)
                throw std::runtime_error("bad potion " + tok);
            p.bEnable = e != 0;
            v.push_back(p);
        }
        return NrbfReader::Value{std::move(v)};
    }
    throw std::runtime_error("unknown kind " + kind);
}

inline std::vector<FixtureCase> LoadFixtureManifest(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw std::runtime_error("cannot open " + path);
    std::vector<FixtureCase> cases;
    std::string line;
    while (std::getline(f, line)) {
        // A '#' marks a comment only in the first column.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        FixtureCase c;
        in >> c.file >> c.kind;
        c.value = ParseFixtureValue(c.kind, in);
        cases.push_back(std::move(c));
    }
    return cases;
}

inline std::string WriteWithOurWriter(const NrbfReader::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Types are matched exactly. Whatever no branch names falls through to
            // WritePotionArray, so another value type needs its own branch before that.
            if constexpr (std::is_same_v<T, bool>)
                return NrbfWriter::WriteBool(v);
            else if constexpr (std::is_same_v<T, int32_t>)
                return NrbfWriter::WriteInt32(v);
            else if constexpr (std::is_same_v<T, int64_t>)
                return NrbfWriter::WriteInt64(v);
            else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
                return NrbfWriter::WriteInt32Array(v);
            else if constexpr (std::is_same_v<T, std::vector<int64_t>>)
                return NrbfWriter::WriteInt64Array(v);
            else
                return NrbfWriter::WritePotionArray(v);
        },
        value);
}
