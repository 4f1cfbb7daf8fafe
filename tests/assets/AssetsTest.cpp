// The committed assets against what the game and the backends need of them: every picture the game
// asks for by path is in the manifest, every manifest file exists and parses with SDL2_image's SVG
// loader at its stated size, the skeletons carry the animations and skins the game plays by name
// (and the skins really change the slot they are for), and the sounds are playable small WAVs.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SkeletonData.h"

namespace {

namespace fs = std::filesystem;

// Checks the asset folder on disk against itself and against the text of the game's sources,
// without starting the engine. The sprite list is parsed into a map that serves as the reference:
// wanted paths, path literals found in the sources and sprite names found in skeleton files are
// looked up in it, while its own entries are followed to their SVG files and those files traced
// back. Each test rereads what it needs, so no state is shared and order does not matter. Sounds
// are decoded by a small WAV reader here, and the font map is searched as plain text.
const fs::path kAssets = fs::path(POTION_SOURCE_DIR) / "assets";

// A file that cannot be opened gives an empty string, not an error, so callers must notice it
// themselves: by an emptiness check, a failed parse or a minimum count. Binary mode keeps WAV
// bytes and sizes exact.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ManifestEntry {
    float w = 0, h = 0;
    std::string file;
};

// Fields are separated by whitespace, so neither a path nor a file name can hold a space. A line
// with fewer than four readable fields is dropped and shows up later as a missing path; a repeated
// path keeps its last line.
std::map<std::string, ManifestEntry> manifest() {
    std::map<std::string, ManifestEntry> out;
    std::istringstream in(readFile(kAssets / "sprites.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string path;
        ManifestEntry e;
        if (ls >> path >> e.w >> e.h >> e.file) out[path] = e;
    }
    return out;
}

TEST(Assets, EveryPathTheGameNamesIsInTheManifest) {
    const auto m = manifest();
    std::vector<std::string> wanted = {
        "Images/coin/coin",       "Images/book/heart",     "Images/buff/buff",      "Images/ad/ad_0001",
        "Images/ad/ad_0002",      "Images/shop/equip_eng", "Images/shop/equip_kor", "1_main/msg_bubble_0001",
        "1_main/msg_bubble_0002", "1_main/msg_bubble_0003"};
    // Gives 4 × 9 = 36 paths, from Images/potion/blue/blue_0001 to
    // Images/potion/purple/purple_0009. The fixed "000" yields four digits only while levels stay
    // below 10.
    for (const char* colour : {"blue", "green", "orange", "purple"})
        for (int level = 1; level <= 9; ++level)
            wanted.push_back(std::string("Images/potion/") + colour + "/" + colour + "_000" +
                             std::to_string(level));
    for (const char* page : {"book_", "shop_", "ad_"})
        for (const char* state : {"a", "b"})
            wanted.push_back(std::string("Images/menu/menu_") + page + state);
    for (int c = 1; c <= 6; ++c) wanted.push_back("Images/book/customer_000" + std::to_string(c));
    // EXPECT, not ASSERT, so one run reports all the missing paths.
    for (const auto& p : wanted) EXPECT_TRUE(m.count(p)) << p;
    // Potions share one frame, so a slot shows every level at the same place and scale.
    for (const auto& [path, e] : m)
        if (path.rfind("Images/potion/", 0) == 0) {
            EXPECT_EQ(e.w, 169.0f) << path;
            EXPECT_EQ(e.h, 196.0f) << path;
        }
}

// Every whole picture path written in the game's sources names a manifest entry, and every font
// path a font-map line: a misspelt or never-drawn picture would only show as its fallback colour.
// Literals that start a path built at run time (followed by "+", or ending in "/" or "_") are
// covered by the list above.
TEST(Assets, EveryPictureTheSourcesNameExists) {
    const auto m = manifest();
    std::set<std::string> fonts;
    {
        std::istringstream in(readFile(kAssets / "fonts.txt"));
        std::string line;
        // The key ends at the first space or bar: "Images/font/LuckiestGuy | ..." is stored as
        // "Images/font/LuckiestGuy".
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') fonts.insert(line.substr(0, line.find_first_of(" |")));
    }
    // Group 1 is the path, group 2 a "+" after the closing quote, even behind a bracket or on the
    // next line. So "Images/potion/" + colour matches with group 2 set and is skipped below. The
    // raw string needs its own delimiter because the pattern itself contains a bracket followed by
    // a quote.
    const std::regex literal(R"re("((?:Images|1_main)/[A-Za-z0-9_/]+)"\)?\s*(\+)?)re");
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(POTION_SOURCE_DIR) / "game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string source = readFile(entry.path());
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
            const std::string path = (*it)[1];
            if ((*it)[2].matched || path.back() == '/' || path.back() == '_') continue;
            ++checked;
            if (path.rfind("Images/font/", 0) == 0)
                EXPECT_TRUE(fonts.count(path)) << path << " in " << entry.path().filename();
            else
                EXPECT_TRUE(m.count(path)) << path << " in " << entry.path().filename();
        }
    }
    // Guards against an empty pass: if the pattern stopped matching, the loop would check nothing
    // and still succeed.
    EXPECT_GT(checked, 20u);
}

TEST(Assets, ManifestAndSvgFilesAgreeAndEverySvgLoads) {
    const auto m = manifest();
    // An unreadable sprite list gives an empty map, and the loop below would then pass without
    // testing a file.
    ASSERT_GT(m.size(), 100u);
    std::set<std::string> listed;
    // Height must follow width directly, one space apart, and both must be plain numbers without a
    // unit.
    const std::regex sizeRe("<svg[^>]*width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    for (const auto& [path, e] : m) {
        listed.insert(e.file);
        EXPECT_EQ(e.file, path + ".svg");
        const std::string text = readFile(kAssets / e.file);
        ASSERT_FALSE(text.empty()) << e.file;
        std::smatch sm;
        ASSERT_TRUE(std::regex_search(text, sm, sizeRe)) << e.file;
        EXPECT_EQ(std::stof(sm[1]), e.w) << e.file;
        EXPECT_EQ(std::stof(sm[2]), e.h) << e.file;
        // Parsed by the loader the game uses (nanosvg), rasterised small: it must draw something.
        const float k = 96.0f / std::max(e.w, e.h);
        // The stream reads text's memory without copying it, so text must outlive it. The loader
        // does not close the stream; that is done below before the assertion, so a failed load
        // does not leak it.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(e.w * k)),
                                             std::max(1, static_cast<int>(e.h * k)));
        SDL_RWclose(rw);
        ASSERT_NE(s, nullptr) << e.file << ": " << IMG_GetError();
        // One fixed pixel format puts alpha in the top byte, which the shift by 24 below relies
        // on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(argb, nullptr);
        int opaque = 0;
        for (int y = 0; y < argb->h; ++y) {
            // The pitch counts bytes and may include padding, so rows are stepped in bytes before
            // the cast to pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) opaque += (row[x] >> 24) > 24 ? 1 : 0;
        }
        SDL_FreeSurface(argb);
        EXPECT_GT(opaque, 0) << e.file << " draws nothing";
    }
    // The opposite direction: an SVG that no entry lists fails too. The relative path is compared
    // with forward slashes, as the list writes it.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".svg") continue;
        EXPECT_TRUE(listed.count(fs::relative(entry.path(), kAssets).generic_string()))
            << entry.path() << " is not in the manifest";
    }
}

// One row of expectations for a skeleton; path is relative to the asset folder and has no
// extension.
struct SkeletonNeeds {
    const char* path;
    std::vector<std::string> animations;
    std::vector<std::string> skins;
    const char* skinnedSlot;  // the slot each non-default skin must give its own picture; null: none
};

TEST(Assets, SkeletonsCarryTheNamesTheGamePlays) {
    std::vector<std::string> binSkins;
    for (int i = 0; i <= 8; ++i) binSkins.push_back("000" + std::to_string(i));
    const std::vector<SkeletonNeeds> needs = {
        {"Spine/witch", {"make", "idle"}, {"default"}, nullptr},
        {"Spine/pot",
         {"make", "idle"},
         {"default", "pot_bubble_basic", "pot_bubble_blue", "pot_bubble_green", "pot_bubble_orange",
          "pot_bubble_purple"},
         "liquid"},
        {"Spine/bin", {"use", "idle"}, binSkins, "fill"},
        {"Spine/letter", {"01_receive", "02_rotate", "05_open"}, {"default"}, nullptr},
        {"Spine/cat", {"meow", "idle"}, {"default"}, nullptr},
    };
    const auto m = manifest();
    for (const auto& n : needs) {
        SCOPED_TRACE(n.path);
        std::string error;
        auto data = eng::SkeletonData::parse(readFile(kAssets / (std::string(n.path) + ".json")), &error);
        ASSERT_TRUE(data) << error;
        for (const auto& a : n.animations) {
            const eng::Animation* anim = data->findAnimation(a);
            ASSERT_NE(anim, nullptr) << a;
            EXPECT_GT(anim->duration, 0.0f) << a;
            EXPECT_FALSE(anim->bones.empty()) << a << " moves no bone";
        }
        ASSERT_NE(data->defaultSkin(), nullptr);
        std::set<std::string> skinnedSprites;
        for (const auto& s : n.skins) {
            const eng::Skin* skin = data->findSkin(s);
            ASSERT_NE(skin, nullptr) << s;
            if (n.skinnedSlot && s != "default") {
                const int slot = data->findSlot(n.skinnedSlot);
                ASSERT_GE(slot, 0);
                // Looks up the slot's own attachment name in this skin alone, so a skin that does
                // not override the slot gives null.
                const eng::Attachment* a =
                    skin->attachment(slot, data->slots()[static_cast<size_t>(slot)].attachment);
                ASSERT_NE(a, nullptr) << s << " leaves " << n.skinnedSlot << " to the default skin";
                skinnedSprites.insert(a->sprite);
            }
        }
        // Each colour or fill level has a picture of its own.
        if (n.skinnedSlot) {
            // The set collapses repeated sprites, so two skins sharing a picture make the count
            // fall short. The pot lists six skins with "default" first and needs 5 sprites; the
            // bin lists nine without it and needs 9. "default" must stay first in its list for
            // this subtraction.
            EXPECT_EQ(skinnedSprites.size(), n.skins.size() - (n.skins[0] == "default" ? 1 : 0));
        }
        // Every attachment shows a sprite of the manifest.
        const std::string json = readFile(kAssets / (std::string(n.path) + ".json"));
        const std::regex spriteRe("\"sprite\": \"([^\"]+)\"");
        for (auto it = std::sregex_iterator(json.begin(), json.end(), spriteRe); it != std::sregex_iterator();
             ++it)
            EXPECT_TRUE(m.count((*it)[1])) << (*it)[1];
    }
}

struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks and succeeds only if at least one sample was read. A chunk whose length
// runs past the end of the file fails the whole read, and w may then be partly filled.
bool readWav(const std::string& bytes, Wav& w) {
    auto u32 = [&](size_t at) {
        // Little-endian: bytes 22 56 00 00 (hex) give 0x5622 = 22050. Each char goes through
        // uint8_t first, since a signed char of 0x80 or more would spread its sign over the higher
        // bytes.
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) |
                                     static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                     static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                     static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
    };
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                           << 8);
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t len = u32(at + 4);
        if (at + 8 + len > bytes.size()) return false;
        if (id == "fmt ") {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = u32(at + 12);
            w.bits = u16(at + 22);
        } else if (id == "data") {
            // Samples are taken as 16-bit pairs whatever the format chunk says, so they mean
            // something only together with the caller's check of bits. An odd last byte is
            // ignored.
            for (size_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(static_cast<int16_t>(u16(at + 8 + i)));
        }
        // Chunks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14. Chunks
        // with other ids are passed over here.
        at += 8 + len + (len & 1);
    }
    return !w.samples.empty();
}

TEST(Assets, SoundsArePlayableSmallWavs) {
    for (const char* name : {"brewing", "bin", "bin_reset", "merge", "coin", "click", "letter",
                             "quest_complete", "meow", "popup", "new_potion"}) {
        SCOPED_TRACE(name);
        const std::string bytes = readFile(kAssets / "Sound" / (std::string(name) + ".wav"));
        EXPECT_LT(bytes.size(), 100u * 1024u);
        Wav w;
        // Must stop the test on failure: a missing file passes the size limit above, and front()
        // and back() below need at least one sample.
        ASSERT_TRUE(readWav(bytes, w));
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 22050u);
        EXPECT_EQ(w.bits, 16);
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << "too quiet";
        // Starts and ends at rest, so playing it never clicks.
        EXPECT_LT(std::abs(static_cast<int>(w.samples.front())), 300);
        EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 300);
    }
}

TEST(Assets, FontMapNamesBothFonts) {
    // Only the names and their separator are checked, not the font each one is mapped to.
    const std::string fonts = readFile(kAssets / "fonts.txt");
    EXPECT_NE(fonts.find("Font/ADOBEGOTHICSTD-BOLD | "), std::string::npos);
    EXPECT_NE(fonts.find("Images/font/LuckiestGuy | "), std::string::npos);
}

}  // namespace
