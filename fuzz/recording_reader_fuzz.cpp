// libFuzzer target for the recording reader (a bug report's recording comes from anyone): any input
// must be refused or read without a crash, leak, hang or undefined behaviour, and a recording it
// accepts must be a session the writer writes back as the same session, read again alike.
//
// An input that starts with '!' is the text after it with its checkpoints' and its end line's
// checksums made to fit (an end line is added where there is none), so the fuzzer gets past the
// checksums into the lines; one that starts with '~' gets its checkpoints' made to fit and no end
// line, so it is read as a session cut off after its last checkpoint.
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

std::string Hex(uint64_t hash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Every whole "check FRAMES ..." line gets the checksum of the text before it, its frames kept.
void FixCheckpoints(std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) {
            out.append(text, pos, std::string::npos);
            break;
        }
        const std::string_view line(text.data() + pos, nl - pos);
        if (line.substr(0, 6) == "check ") {
            const std::string sum = Hex(RecordingWriter::Fnv1a(RecordingWriter::kFnvOffset, out));
            const size_t space = line.find(' ', 6);
            out.append(line.substr(0, space == std::string_view::npos ? line.size() : space));
            out += " " + sum;
        } else {
            out.append(line);
        }
        out += '\n';
        pos = nl + 1;
    }
    text.swap(out);
}

void FixChecksum(std::string& text) {
    FixCheckpoints(text);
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
    text += "end " + frames + " " + Hex(RecordingWriter::Fnv1a(RecordingWriter::kFnvOffset, text)) + "\n";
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
    } else if (!text.empty() && text[0] == '~') {
        text.erase(0, 1);
        FixCheckpoints(text);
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
    // Written back with its checkpoints where they were, and cut off after the last one as it was.
    RecordingWriter writer(rec.header);
    size_t check = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        writer.frame(frames[i].deltaMs, frames[i].realtimeMs, frames[i].events);
        if (check < rec.checkpoints.size() && rec.checkpoints[check] == static_cast<int64_t>(i + 1)) {
            writer.checkpoint();
            ++check;
        }
    }
    if (check != rec.checkpoints.size()) __builtin_trap();  // a checkpoint beyond the frames
    if (rec.cutOff) writer.checkpoint();
    const std::string again = writer.take() + (rec.cutOff ? "" : writer.endLine());
    const RecordingReader::Result back = RecordingReader::parse(again, POTION_SHOP_VERSION);
    if (!back.ok() || !SameHeader(back.recording.header, rec.header) ||
        back.recording.frameCount != rec.frameCount || back.recording.cutOff != rec.cutOff ||
        back.recording.checkpoints != rec.checkpoints)
        __builtin_trap();
    const std::vector<Frame> framesBack = Expand(back.recording);
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].deltaMs != framesBack[i].deltaMs || frames[i].realtimeMs != framesBack[i].realtimeMs ||
            !SameEvents(frames[i].events, framesBack[i].events))
            __builtin_trap();
    return 0;
}
