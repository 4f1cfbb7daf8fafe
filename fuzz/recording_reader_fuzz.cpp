// libFuzzer target for the recording reader (a bug report's recording comes from anyone): any input
// must be refused or read without a crash, leak, hang or undefined behaviour, and a recording it
// accepts must be a session the writer writes back as the same session, read again alike.
//
// An input that starts with '!' is the text after it with its end line's checksum made to fit (an
// end line is added where there is none), so the fuzzer gets past the checksum into the lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/recording/RecordingReader.h"
#include "app/recording/RecordingWriter.h"

namespace {

// Sessions up to this many frames are written back frame by frame and compared.
constexpr int64_t kRoundTripFrames = 5000;

void FixChecksum(std::string& text) {
    size_t stop = text.size();
    while (stop > 0 && text[stop - 1] == '\n') --stop;
    const size_t start = stop == 0 ? 0 : text.rfind('\n', stop - 1) + 1;
    std::string frames = "2000";
    if (start > 0 && text.compare(start, 4, "end ") == 0) {
        const size_t space = text.find(' ', start + 4);
        frames = text.substr(start + 4, (space == std::string::npos ? stop : space) - start - 4);
        text.resize(start);
    } else if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(RecordingWriter::Fnv1a(RecordingWriter::kFnvOffset, text)));
    text += "end " + frames + " " + hex + "\n";
}

struct Frame {
    int64_t deltaMs, realtimeMs;
    std::vector<eng::InputEvent> events;
};

// Every frame of the session as the replay gives it to the game.
std::vector<Frame> Expand(const Recording& rec) {
    std::vector<Frame> out;
    size_t next = 0;
    int64_t delta = 0, realtime = 0;
    for (int64_t f = 1; f <= rec.frameCount; ++f) {
        if (next < rec.frames.size() && rec.frames[next].frame == f) {
            const RecordedFrame& line = rec.frames[next++];
            delta = line.deltaMs;
            realtime = line.realtimeMs;
            out.push_back({delta, realtime, line.events});
        } else {
            realtime += delta;
            out.push_back({delta, realtime, {}});
        }
    }
    if (next != rec.frames.size()) __builtin_trap();  // a spelled frame beyond the end or out of order
    return out;
}

bool SameEvents(const std::vector<eng::InputEvent>& a, const std::vector<eng::InputEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].paused != b[i].paused || a[i].inWorld != b[i].inWorld ||
            a[i].world.x != b[i].world.x || a[i].world.y != b[i].world.y)
            return false;
    return true;
}

bool SameHeader(const RecordingHeader& a, const RecordingHeader& b) {
    if (a.version != b.version || a.seed != b.seed || a.wallClock.ticks != b.wallClock.ticks ||
        a.korean != b.korean || a.sound != b.sound || a.adWatchMs != b.adWatchMs ||
        a.adLoadMs != b.adLoadMs || a.adFill != b.adFill || a.adFailLoads != b.adFailLoads ||
        a.saves.size() != b.saves.size())
        return false;
    for (size_t i = 0; i < a.saves.size(); ++i)
        if (a.saves[i].folder != b.saves[i].folder || a.saves[i].name != b.saves[i].name ||
            a.saves[i].bytes != b.saves[i].bytes)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text[0] == '!') {
        text.erase(0, 1);
        FixChecksum(text);
    }
    const RecordingReader::Result r = RecordingReader::parse(text, POTION_SHOP_VERSION);
    if (!r.ok()) {
        if (!r.recording.frames.empty() || !r.recording.header.saves.empty())
            __builtin_trap();  // whole or nothing
        return 0;
    }
    const Recording& rec = r.recording;
    if (rec.frameCount > kRoundTripFrames) return 0;
    const std::vector<Frame> frames = Expand(rec);
    RecordingWriter writer(rec.header);
    for (const Frame& f : frames) writer.frame(f.deltaMs, f.realtimeMs, f.events);
    const std::string again = writer.take() + writer.endLine();
    const RecordingReader::Result back = RecordingReader::parse(again, POTION_SHOP_VERSION);
    if (!back.ok() || !SameHeader(back.recording.header, rec.header) ||
        back.recording.frameCount != rec.frameCount)
        __builtin_trap();
    const std::vector<Frame> framesBack = Expand(back.recording);
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].deltaMs != framesBack[i].deltaMs || frames[i].realtimeMs != framesBack[i].realtimeMs ||
            !SameEvents(frames[i].events, framesBack[i].events))
            __builtin_trap();
    return 0;
}
