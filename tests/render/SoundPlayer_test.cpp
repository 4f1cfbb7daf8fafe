// Sound through SDL_mixer on its dummy audio driver (no sound card needed), and without a device.
#include "platform/sdl/SoundPlayer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

// A short mono 16-bit WAV: a tenth of a second of a square wave.
std::string tinyWav() {
    // 2205 samples of two bytes each.
    const uint32_t rate = 22050, samples = rate / 10;
    std::string w;
    // WAV numbers are little-endian, so the low byte goes first: 22050 (0x5622) is written 22 56
    // 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xFF));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 4410 of samples.
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM; the next 1 is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(samples * 2);
    // The level flips every 50 samples; the cast stores -8000 as its two's complement bits.
    for (uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 8000 : static_cast<uint16_t>(-8000));
    return w;
}

class SoundPlayerTest : public ::testing::Test {
  protected:
    std::map<std::string, std::string> files_{{"Sound/click.wav", tinyWav()},
                                              {"Sound/broken.wav", "not a wav"}};
    // Looks files_ up at each call, and leaves `out` untouched when the path is unknown.
    sdlbackend::SoundPlayer::AssetReader reader_ = [this](const std::string& p, std::string& out) {
        auto it = files_.find(p);
        if (it == files_.end()) return false;
        out = it->second;
        return true;
    };
};

TEST_F(SoundPlayerTest, PlaysLoopsAndStopsClipsFromTheSoundFolder) {
    // Has to be set before the player is built, because SDL reads it when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdlbackend::SoundPlayer player(reader_);
    ASSERT_TRUE(player.available());
    EXPECT_TRUE(player.play({"click", 1.0f, false, false}));
    EXPECT_TRUE(player.play({"Sound/click", 0.5f, true, false}));   // the folder is not doubled
    EXPECT_TRUE(player.play({"Sound/click", 1.0f, false, true}));   // stops the looping one
    EXPECT_FALSE(player.play({"Sound/click", 1.0f, false, true}));  // nothing left to stop
    EXPECT_FALSE(player.play({"missing", 1.0f, false, false}));
    // Unlike the missing clip, this file is found and read, but its bytes do not decode.
    EXPECT_FALSE(player.play({"broken", 1.0f, false, false}));
    EXPECT_FALSE(player.play({"", 1.0f, false, false}));
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SoundPlayerTest, NoAudioDeviceMeansSilenceNotFailure) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sdlbackend::SoundPlayer player(reader_);
    EXPECT_FALSE(player.available());
    EXPECT_FALSE(player.play({"click", 1.0f, false, false}));
    EXPECT_FALSE(player.play({"click", 1.0f, false, true}));
    unsetenv("SDL_AUDIODRIVER");
}

// The folder and the extension are each added only where the name lacks them.
TEST(SoundPlayerFiles, ClipNamesMapToWavFilesUnderSound) {
    EXPECT_EQ(sdlbackend::SoundPlayer::clipFile("coin"), "Sound/coin.wav");
    EXPECT_EQ(sdlbackend::SoundPlayer::clipFile("Sound/coin"), "Sound/coin.wav");
    EXPECT_EQ(sdlbackend::SoundPlayer::clipFile("Sound/coin.wav"), "Sound/coin.wav");
}

}  // namespace
