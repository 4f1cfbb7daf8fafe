/*
 * Turns the text of a recording into a Recording, or into an error with an empty one.
 * `Parser::run` checks the first line, finds the closing line from the end of the text, verifies
 * the checksum over what comes before it, and only then reads the header and the frame lines from
 * the top. While reading frames it carries the last frame, its delta and its real time along,
 * because frames without a line are rebuilt from them. Errors go through `fail`, which adds the
 * line number held in `line_`.
 */
#include "app/recording/RecordingReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/input/InputWords.h"
#include "app/recording/RecordingWriter.h"
#include "engine/DecimalText.h"
#include "engine/EchoText.h"
#include "game/core/G_SaveCtr.h"

namespace {

// Splits at spaces only, and runs of them count as one; a tab stays part of its word. The results
// are views into `line`, so its text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Decodes groups of four characters into up to three bytes. Empty text is good and gives no bytes;
// on failure `out` may hold a part of the result.
bool DecodeBase64(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    const auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    out.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is looked for in the last group only. An '=' anywhere else reaches `value`,
        // which gives -1, and the text is refused.
        const int pad = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
        int v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = k >= 4 - pad ? 0 : value(text[i + k]);
            if (v[k] < 0) return false;
        }
        // Four 6-bit values make 24 bits: "TWFu" is 19, 22, 5, 46 and gives the bytes 77, 97, 110.
        // "TWE=" has one pad, so the third byte is dropped.
        const uint32_t n =
            (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out += static_cast<char>((n >> 16) & 255);
        if (pad < 2) out += static_cast<char>((n >> 8) & 255);
        if (pad < 1) out += static_cast<char>(n & 255);
    }
    // Only the writer's own spelling: text that encodes the same bytes otherwise is an edit.
    return RecordingWriter::Base64(out) == text;
}

bool WallClock(std::string_view date, std::string_view time, eng::DateTime& out) {
    const std::string text = std::string(date) + " " + std::string(time);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    char tail = 0;
    // Seven conversions mean that `%c` found nothing after the milliseconds; an eighth would be a
    // leftover character. sscanf is lenient about signs and spaces, which the comparison at the
    // end catches.
    if (text.size() != 23 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms, &tail) != 7)
        return false;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || ms > 999)
        return false;
    out = eng::DateTime::fromParts(y, mo, d, h, mi, s, ms);
    return RecordingWriter::FormatWallClock(out) == text;  // no 31 February
}

// A checksum as the end and checkpoint lines spell it.
std::string Hex(uint64_t hash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Real time after `frames` frames of `delta` and one of `last`; false past the largest real time.
bool RealTimeAfter(int64_t start, int64_t frames, int64_t delta, int64_t last, int64_t& out) {
    int64_t run = 0;
    // The sum is start + frames * delta + last: 1000, 3, 16 and 20 give 1068. A step that
    // overflows returns false. `start` is passed by value, so a caller may give the same variable
    // for it and `out`.
    if (__builtin_mul_overflow(frames, delta, &run) || __builtin_add_overflow(start, run, &out) ||
        __builtin_add_overflow(out, last, &out))
        return false;
    return out <= RecordingReader::kMaxMs;
}

// Holds the state of one parse. It keeps a view of the text and a reference to the running
// version, so both must outlive it; `parse` builds and runs it in one expression.
class Parser {
  public:
    Parser(std::string_view text, const std::string& running, int64_t maxFrames)
        : text_(text), running_(running), maxFrames_(maxFrames) {}

    RecordingReader::Result run() {
        RecordingReader::Result r;
        // The first line before anything else: a file that is not a recording is not read on.
        if (std::string e = RecordingReader::FirstLineError(text_); !e.empty()) return fail(r, e);
        // Without any newline this is the text's size plus one, so no closing line can lie at or
        // after it and the text is refused as cut short.
        const size_t bodyStart = std::min(text_.find('\n'), text_.size()) + 1;

        // The end line (the last line that is not empty) and its checksum, found from the end; a
        // file cut off before it (a crash, a kill) ends at its last whole checkpoint line.
        size_t endStop = text_.size();
        while (endStop > 0 && text_[endStop - 1] == '\n') --endStop;
        // When rfind finds nothing, npos + 1 wraps to 0, the start of the text. That lies before
        // `bodyStart`, so the first line cannot pass for the end line.
        size_t endStart = endStop == 0 ? 0 : text_.rfind('\n', endStop - 1) + 1;
        const bool whole = endStart >= bodyStart && text_.compare(endStart, 4, "end ") == 0;
        if (!whole) {
            // The search starts before the last newline, so a checkpoint line it finds has its own
            // newline. A "check ..." cut off in the middle at the end of the file is passed over
            // for the one before it.
            const size_t lastNewline = text_.rfind('\n');
            const size_t check = lastNewline == 0 || lastNewline == std::string_view::npos
                                     ? std::string_view::npos
                                     : text_.rfind("\ncheck ", lastNewline - 1);
            if (check == std::string_view::npos || check + 1 < bodyStart)
                return fail(r,
                            "it is cut short: the end line is missing, and no checkpoint line comes before "
                            "the cut, so frames may be missing too");
            endStart = check + 1;
            endStop = text_.find('\n', endStart);
        }
        const char* closing = whole ? "end" : "check";
        const size_t endLineNumber =
            static_cast<size_t>(
                std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(endStart), '\n')) +
            1;
        const std::vector<std::string_view> end = Words(text_.substr(endStart, endStop - endStart));
        int64_t frameCount = 0;
        // Both kinds of closing line have the same three words: the keyword, the frame count and a
        // checksum of 16 hex digits.
        if (end.size() != 3 || !eng::ParseWhole(end[1], 0, RecordingReader::kMaxFrames, frameCount) ||
            end[2].size() != 16)
            return fail(r, "line " + std::to_string(endLineNumber) + ": the " + closing + " line is not '" +
                               closing + " FRAMES CHECKSUM'");
        // The checksum covers every byte from the start up to the closing line, comments and blank
        // lines included, so changing a comment breaks it as well.
        if (Hex(RecordingWriter::Fnv1a(RecordingWriter::kFnvOffset, text_.substr(0, endStart))) != end[2])
            return fail(
                r, whole ? "it was edited or damaged: its lines do not match the checksum of its end line"
                         : "it was edited or damaged: its lines do not match the checksum of its last "
                           "checkpoint");
        // Tested after the checksum, so a file with damaged lines is reported as damaged rather
        // than as too long.
        if (frameCount > maxFrames_)
            return fail(r, "it runs " + std::to_string(frameCount) + " frames (" + Hours(frameCount) +
                               " of play), more than --max-frames " + std::to_string(maxFrames_) +
                               " allows; give --max-frames " + std::to_string(frameCount) + " to replay it");

        Recording& rec = r.recording;
        rec.frameCount = frameCount;
        rec.cutOff = !whole;
        // Each frame line holds one frame, and frame numbers only grow: no more than either.
        const int64_t lineCount = std::count(text_.begin() + static_cast<std::ptrdiff_t>(bodyStart),
                                             text_.begin() + static_cast<std::ptrdiff_t>(endStart), '\n');
        // A session of 100,000 frames told in 40 lines reserves room for 40 at most.
        rec.frames.reserve(static_cast<size_t>(std::min(lineCount, frameCount)));
        bool inFrames = false;
        // Header keys may appear once, so they are collected here. `save` lines may repeat and are
        // told apart by their path in `savedFiles`.
        std::set<std::string> seen;
        std::set<std::string> savedFiles;
        int64_t lastFrame = 0, lastDelta = 0, lastRealtime = 0, lastCheck = 0;
        // The hash is carried from one checkpoint to the next, so checking many of them does not
        // hash the start of the text again for each.
        uint64_t hash = RecordingWriter::kFnvOffset;  // of the text before `hashed`
        size_t hashed = 0;
        size_t number = 1;
        // The closing line is outside this range. In a cut-off file that is the last checkpoint,
        // which is why it does not end up in `checkpoints`. Text before `endStart` ends in a
        // newline, so the search below finds one.
        for (size_t pos = bodyStart; pos < endStart;) {
            const size_t lineStart = pos;
            const size_t nl = text_.find('\n', pos);
            const std::string_view line = text_.substr(pos, nl - pos);
            pos = nl + 1;
            // Blank lines and comments are counted too, and the first line of the body is 2, so
            // messages give the line an editor shows.
            line_ = ++number;
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string_view> w = Words(line);
            if (w.empty()) continue;
            if (!inFrames) {
                const std::string key(w[0]);
                if (key == "frames" && w.size() == 1) {
                    // "sound" is not required: without it the header keeps its default, on. Having
                    // no `save` lines is fine as well.
                    for (const char* k : {"version", "seed", "wall-clock", "language", "adverts"})
                        if (!seen.count(k)) return fail(r, std::string("the header has no '") + k + "' line");
                    inFrames = true;
                    continue;
                }
                if (key != "save" && !seen.insert(key).second)
                    return fail(r, "'" + eng::EchoText(key) + "' appears twice");
                // `header` has already put its message in `r` through `fail` when it returns
                // false.
                if (!header(rec.header, key, w, savedFiles, r)) return r;
                continue;
            }
            if (w[0] == "check") {
                // A checkpoint: the frames so far (none spelled past it) and the checksum before it.
                int64_t at = 0;
                // Takes in the text since the last checkpoint, up to but not including this line;
                // this line itself is hashed with the next stretch.
                hash = RecordingWriter::Fnv1a(hash, text_.substr(hashed, lineStart - hashed));
                hashed = lineStart;
                if (w.size() != 3 ||
                    !eng::ParseWhole(w[1], std::max(lastFrame, lastCheck + 1), frameCount, at) ||
                    w[2] != Hex(hash))
                    return fail(r, "the checkpoint line '" + eng::EchoText(line) +
                                       "' does not fit the frames and the checksum before it");
                // The frames up to it repeat the last delta, as before any frame line.
                if (!RealTimeAfter(lastRealtime, at - lastFrame, lastDelta, 0, lastRealtime))
                    return fail(r, "real time runs past " + std::to_string(RecordingReader::kMaxMs) + " ms");
                // The checkpoint now counts as the last frame, so the next frame line must come
                // after it and the frames up to it are not added to real time twice. `lastDelta`
                // stays, since the frames after it go on repeating it.
                lastFrame = lastCheck = at;
                rec.checkpoints.push_back(at);
                continue;
            }
            RecordedFrame f;
            // Frame numbers must grow from line to line, which keeps `frames` in order and without
            // duplicates.
            if (w.size() < 2 || !eng::ParseWhole(w[0], lastFrame + 1, frameCount, f.frame) ||
                !eng::ParseWhole(w[1], 0, RecordingReader::kMaxDeltaMs, f.deltaMs))
                return fail(r, "a frame line starts with its frame (after " + std::to_string(lastFrame) +
                                   ", at most " + std::to_string(frameCount) + ") and its milliseconds: '" +
                                   eng::EchoText(line) + "'");
            // Frames without a line repeat the last delta; real time goes on by it. Frame f−1 ran at
            // `before`: frame f may come no earlier.
            int64_t before = 0;
            // Say frame 10 ran at 160 ms with delta 16 and this line is "15 20": frames 11 to 14
            // bring `before` to 224, and frame 15 itself comes at 244.
            if (!RealTimeAfter(lastRealtime, f.frame - lastFrame - 1, lastDelta, 0, before) ||
                !RealTimeAfter(before, 0, 0, f.deltaMs, f.realtimeMs))
                return fail(r, "real time runs past " + std::to_string(RecordingReader::kMaxMs) + " ms");
            size_t k = 2;
            // An "at" replaces the computed real time. In that example "at 300" is taken and "at
            // 200" is refused below, being earlier than 224; the same time as `before` is allowed.
            if (k < w.size() && w[k] == "at") {
                if (k + 1 >= w.size() || !eng::ParseWhole(w[k + 1], 0, RecordingReader::kMaxMs, f.realtimeMs))
                    return fail(r, "'at' wants the real time in whole milliseconds");
                k += 2;
            }
            if (f.realtimeMs < before) return fail(r, "real time goes backwards");
            // The rest of the line is input, kept in the order written. `k` also steps over the
            // second word or the point that a name takes.
            for (; k < w.size(); ++k) {
                const std::string_view word = w[k];
                const InputWords::Name* name = InputWords::Find(word);
                if (!name) return fail(r, "unknown input '" + eng::EchoText(word) + "'");
                // Only "key" has a second word, so "key" alone is an error, and "key back" gives
                // the same event as "back".
                if (name->key) {
                    if (k + 1 >= w.size() || w[k + 1] != name->key)
                        return fail(r, "'" + eng::EchoText(word) + "' wants '" + name->key + "'");
                    ++k;
                }
                eng::InputEvent e = name->event();
                if (e.pointer()) {
                    if (k + 1 >= w.size() || !InputWords::ReadPoint(w[k + 1], e.world))
                        return fail(r, "'" + eng::EchoText(word) + "' wants a point X,Y in world units");
                    // Tells that the point is in world units, which is how RecordedFrame holds its
                    // pointers.
                    e.inWorld = true;
                    ++k;
                }
                f.events.push_back(e);
            }
            // These three must move together, since the frames up to the next line are rebuilt
            // from them.
            lastFrame = f.frame;
            lastDelta = f.deltaMs;
            lastRealtime = f.realtimeMs;
            rec.frames.push_back(std::move(f));
        }
        // The lines are done, so errors from here on must not carry the number of the last line
        // read.
        line_ = 0;
        if (!inFrames) return fail(r, "it has no 'frames' line");
        // `lastCheck` comes from the earlier checkpoints only, so the closing one has to go past
        // it, as they must past each other.
        if (!whole && lastCheck >= frameCount)
            return fail(r, "line " + std::to_string(endLineNumber) +
                               ": the last checkpoint repeats the one before it");
        // The frames after the last line take real time as well. The sum is not kept; it is worked
        // out only to refuse a session that would run past the limit.
        if (int64_t endMs = 0; !RealTimeAfter(lastRealtime, frameCount - lastFrame, lastDelta, 0, endMs))
            return fail(r, "real time runs past " + std::to_string(RecordingReader::kMaxMs) + " ms");
        return r;
    }

  private:
    // Reads one header line into `h`; false means that `fail` has been called. Values are parsed
    // inside the conditions, so "wall-clock" needs no body, and a line that fails halfway may
    // leave some of `h` set, which `fail` clears with the rest of the recording.
    bool header(RecordingHeader& h, const std::string& key, const std::vector<std::string_view>& w,
                std::set<std::string>& savedFiles, RecordingReader::Result& r) {
        int64_t v = 0;
        if (key == "version" && w.size() == 2) {
            h.version = std::string(w[1]);
            if (h.version != running_) {
                fail(r, "it was recorded by potion-shop " + h.version + "; this is potion-shop " + running_ +
                            ", which may play it differently");
                return false;
            }
        } else if (key == "seed" && w.size() == 2 && eng::ParseWhole(w[1], 0, 4294967295, v)) {
            // The upper bound above is the largest uint32_t, so the cast loses nothing.
            h.seed = static_cast<uint32_t>(v);
        } else if (key == "wall-clock" && w.size() == 3 && WallClock(w[1], w[2], h.wallClock)) {
        } else if (key == "language" && w.size() == 2 && (w[1] == "en" || w[1] == "ko")) {
            h.korean = w[1] == "ko";
        } else if (key == "sound" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
            h.sound = w[1] == "on";
        } else if (key == "adverts" && w.size() == 9 && w[1] == "watch-ms" && w[3] == "load-ms" &&
                   w[5] == "fill" && w[7] == "fail-loads" &&
                   eng::ParseWhole(w[2], 0, RecordingReader::kMaxMs, h.adWatchMs) &&
                   eng::ParseWhole(w[4], 0, RecordingReader::kMaxMs, h.adLoadMs) &&
                   eng::ParseWhole(w[6], 0, 1, v) &&
                   eng::ParseWhole(w[8], 0, RecordingReader::kMaxFrames, h.adFailLoads)) {
            h.adFill = v == 1;
        } else if (key == "save" && (w.size() == 2 || w.size() == 3)) {
            // Only the game's own file names in the save folder and its two siblings: a recording
            // never writes anywhere else.
            RecordedSaveFile f;
            const std::string path(w[1]);
            const size_t slash = path.find('/');
            // The split is at the first slash. Any further slash stays in `name`, which must equal
            // one of the game's file names exactly.
            f.folder = slash == std::string::npos ? "" : path.substr(0, slash);
            f.name = slash == std::string::npos ? path : path.substr(slash + 1);
            bool known = false;
            for (const std::string& n : G_SaveCtr::SaveFileNames()) known = known || n == f.name;
            // One spelling only: a save folder's file has no folder part ("/Coin.df" is not one).
            const bool folderOk =
                slash == std::string::npos || f.folder == ".saving" || f.folder == ".previous";
            if (!known || !folderOk) {
                fail(r, "'" + eng::EchoText(path) + "' is not a save file of the game");
                return false;
            }
            // The whole path is the key, so the same file name may appear once in the save folder
            // and once in each sibling.
            if (!savedFiles.insert(path).second) {
                fail(r, "'" + eng::EchoText(path) + "' appears twice");
                return false;
            }
            // With two words only there is nothing to decode and `bytes` stays empty: that is how
            // an empty save file is read.
            if (w.size() == 3 && !DecodeBase64(w[2], f.bytes)) {
                fail(r, "the bytes of '" + eng::EchoText(path) + "' are not base64");
                return false;
            }
            h.saves.push_back(std::move(f));
        } else {
            fail(r,
                 "'" + eng::EchoText(key) + "' line is not one of the header's lines, or its value is wrong");
            return false;
        }
        return true;
    }

    // Returns `r` so that `run` can report and leave in one statement. The recording is emptied,
    // so an error does not come with a half-read one.
    RecordingReader::Result& fail(RecordingReader::Result& r, const std::string& what) {
        r.error = line_ > 0 ? "line " + std::to_string(line_) + ": " + what : what;
        r.recording = Recording{};
        return r;
    }

    // "12.5 hours", "3 minutes": how long a session of that many frames at 60 a second lasts.
    static std::string Hours(int64_t frames) {
        char buf[48];
        // At 60 frames a second an hour is 216,000 frames and a minute 3,600. 540,000 frames read
        // "about 2.5 hours"; minutes are rounded up, so 5,000 frames read "about 2 minutes".
        if (frames >= 216'000)
            std::snprintf(buf, sizeof buf, "about %.1f hours", static_cast<double>(frames) / 216'000.0);
        else
            std::snprintf(buf, sizeof buf, "about %lld minutes",
                          static_cast<long long>((frames + 3'599) / 3'600));
        return buf;
    }

    std::string_view text_;
    const std::string& running_;
    int64_t maxFrames_;
    // The line being read, counted from 1; 0 means that the error belongs to no single line and
    // `fail` adds no prefix.
    size_t line_ = 0;
};

}  // namespace

RecordingReader::Result RecordingReader::parse(std::string_view text, const std::string& runningVersion,
                                               int64_t maxFrames) {
    return Parser(text, runningVersion, maxFrames).run();
}

// Needs only the start of a file, and gives an empty string when the first line is good. With no
// newline in `head`, all of it is taken as the first line.
std::string RecordingReader::FirstLineError(std::string_view head) {
    const std::string magic = "potion-shop-recording " + std::to_string(RecordingWriter::kFormatVersion);
    const std::string_view first = head.substr(0, head.find('\n'));
    // A first line longer than any recording's is not looked into word by word.
    const std::vector<std::string_view> words =
        first.size() <= kMaxFirstLine ? Words(first) : std::vector<std::string_view>{};
    if (words.size() != 2 || words[0] != "potion-shop-recording")
        return "it is not a potion-shop recording (the first line is not 'potion-shop-recording 1')";
    // The name matched, so what is left is another version or another spelling. The whole line is
    // compared: "potion-shop-recording 2" fails here, and so does a second space or a carriage
    // return at the end.
    if (first != magic)
        return "it is a recording format this game does not read ('" + eng::EchoText(first) +
               "', this game reads '" + magic + "')";
    return "";
}
