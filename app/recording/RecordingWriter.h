// Writes a Recording as plain text, a line at a time, while the session is played:
//
//   potion-shop-recording 1
//   version 1.0.0
//   seed 3141592653
//   wall-clock 2026-12-24 19:13:17.123
//   language en
//   adverts watch-ms 5000 load-ms 1500 fill 1 fail-loads 0
//   save Coin.df AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50NjQBAAAAB21fdmFsdWUACQ0AAAAAAAAACw==
//   save .previous/Coin.df AAEAAAD...
//   frames
//   1 0 at 212
//   2 16
//   3 17 down -12.5,301.25
//   4 16 move -10,290
//   9 17 up 80,-44 back
//   check 62 03b2a6f1c0d94e71
//   end 36000 7f3a09c2e4b1d856
//
// A frame line is "FRAME DELTA_MS [at REALTIME_MS] [EVENT ...]"; only frames with input or a delta
// other than the line before get one, the frames between repeat the last delta without input. "at"
// appears only where real time did not advance by the delta (the first frame, a page that was
// hidden). Events (InputWords): down/move/up X,Y (world units), back (read also as "key back"),
// pause, resume, quit. The end line holds the frames the session ran and an FNV-1a 64 checksum of
// every byte before it, so a cut or an edited file is told from a whole one. A checkpoint line
// ("check FRAMES CHECKSUM", written at every flush of a session's file) holds the same for the
// frames so far: a session cut off by a crash or a kill replays up to its last checkpoint.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/recording/Recording.h"

class RecordingWriter {
  public:
    static constexpr int kFormatVersion = 1;

    explicit RecordingWriter(const RecordingHeader& header);

    // One frame as the engine got it; writes its line if it needs one.
    void frame(int64_t deltaMs, int64_t realtimeMs, const std::vector<eng::InputEvent>& events);

    // The text written since the last take (the header on the first call).
    std::string take();
    // The same into `out` (emptied first), whose buffer the writer keeps for the next frames: a
    // session taken every frame allocates nothing.
    void takeInto(std::string& out);
    // The closing line for the frames so far; a recording is whole with it.
    std::string endLine() const;
    // Adds a checkpoint line for the frames so far (none when no frame came since the last one).
    void checkpoint();

    int64_t frames() const { return frames_; }
    int64_t gameMs() const { return gameMs_; }              // the frames' deltas added up
    int64_t realtimeMs() const { return lastRealtimeMs_; }  // real time at the last frame
    int64_t inputFrames() const { return inputFrames_; }    // frames that had input

    // Formats shared with the reader.
    static std::string FormatWallClock(eng::DateTime t);
    static std::string Base64(const std::string& bytes);
    static uint64_t Fnv1a(uint64_t hash, std::string_view text);
    static constexpr uint64_t kFnvOffset = 14695981039346656037ull;

  private:
    std::string closing(const char* word) const;
    void append(const std::string& text);

    std::string pending_;
    uint64_t hash_ = kFnvOffset;
    int64_t frames_ = 0;
    int64_t gameMs_ = 0;
    int64_t lastDeltaMs_ = -1;
    int64_t lastRealtimeMs_ = 0;
    int64_t lastCheckpoint_ = 0;
    int64_t inputFrames_ = 0;
    std::string line_;  // reused for each frame line
};
