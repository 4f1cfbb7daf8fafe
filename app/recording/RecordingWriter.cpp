/*
 * Builds the recording's text in memory: the header lines at construction, then a line for each
 * frame that differs from what the frame before leads one to expect. Text goes in through
 * append(), which feeds the running checksum and the pending text together, so the checksum still
 * covers lines that take() or takeInto() has already handed out. closing() turns the checksum and
 * the frame count into a line; a checkpoint joins the hashed text, the end line does not. Frames
 * must come in play order, since each is compared with the last.
 */
#include "app/recording/RecordingWriter.h"

#include <charconv>
#include <cstdio>

#include "app/input/InputWords.h"

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    // Counts from 0000-03-01 instead, so a leap day falls at the end of its year. Day 0 becomes
    // 719468: era 4, year of era 369, day of year 306, mp 10, which gives 1970-01-01; January and
    // February belong to the March-based year before, hence the 1 added to the year.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// A number in decimal, as std::to_string writes it, without a string of its own.
void AppendNumber(std::string& out, int64_t n) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    out.append(buf, end);
}

}  // namespace

std::string RecordingWriter::FormatWallClock(eng::DateTime t) {
    // Ticks count from 0001-01-01; 719162 days lie between that and 1970-01-01.
    const int64_t ms = t.ticks / eng::DateTime::kTicksPerMillisecond;
    const int64_t msPerDay = 86'400'000;
    const int64_t days = ms / msPerDay;
    int64_t rest = ms % msPerDay;
    int y = 0, mo = 0, d = 0;
    CivilFromDays(days - 719162, y, mo, d);
    const int h = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    const int mi = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi,
                  static_cast<int>(rest / 1000), static_cast<int>(rest % 1000));
    return buf;
}

std::string RecordingWriter::Base64(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as a sum because the size is unsigned: size - 2 would wrap for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                           uint32_t(uint8_t(bytes[i + 2]));
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left over gives two characters and "==", two give three and "=". The single byte 77
    // becomes "TQ==".
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Hashing a text in pieces gives the same result as hashing it whole, which lets append() carry
// hash_ from line to line. The product wraps modulo 2^64, as FNV-1a expects.
uint64_t RecordingWriter::Fnv1a(uint64_t hash, std::string_view text) {
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

RecordingWriter::RecordingWriter(const RecordingHeader& h) {
    std::string text = "potion-shop-recording " + std::to_string(kFormatVersion) + "\n";
    text += "# Replay: potion-shop --headless --replay THIS_FILE --save-dir EMPTY_FOLDER\n";
    text += "version " + h.version + "\n";
    text += "seed " + std::to_string(h.seed) + "\n";
    text += "wall-clock " + FormatWallClock(h.wallClock) + "\n";
    text += std::string("language ") + (h.korean ? "ko" : "en") + "\n";
    text += std::string("sound ") + (h.sound ? "on" : "off") + "\n";
    text += "adverts watch-ms " + std::to_string(h.adWatchMs) + " load-ms " + std::to_string(h.adLoadMs) +
            " fill " + (h.adFill ? "1" : "0") + " fail-loads " + std::to_string(h.adFailLoads) + "\n";
    for (const RecordedSaveFile& f : h.saves)
        text += "save " + (f.folder.empty() ? "" : f.folder + "/") + f.name + " " + Base64(f.bytes) + "\n";
    text += "frames\n";
    append(text);
}

void RecordingWriter::append(const std::string& text) {
    hash_ = Fnv1a(hash_, text);
    pending_ += text;
}

void RecordingWriter::frame(int64_t deltaMs, int64_t realtimeMs, const std::vector<eng::InputEvent>& events) {
    ++frames_;
    gameMs_ += deltaMs;
    // After frame 1 at real time 212, a frame of 16 ms at 228 is no jump; at 900 it is, and its
    // line gets "at 900".
    const bool jumped = frames_ == 1 || realtimeMs != lastRealtimeMs_ + deltaMs;
    const bool needed = jumped || deltaMs != lastDeltaMs_ || !events.empty();
    lastDeltaMs_ = deltaMs;
    // Updated for frames without a line too; otherwise the next one would be measured against an
    // older time and look like a jump.
    lastRealtimeMs_ = realtimeMs;
    if (!events.empty()) ++inputFrames_;
    if (!needed) return;
    line_.clear();
    AppendNumber(line_, frames_);
    line_ += ' ';
    AppendNumber(line_, deltaMs);
    if (jumped) {
        line_ += " at ";
        AppendNumber(line_, realtimeMs);
    }
    for (const eng::InputEvent& e : events) {
        line_ += ' ';
        InputWords::Append(line_, e);
    }
    line_ += '\n';
    append(line_);
}

void RecordingWriter::takeInto(std::string& out) {
    out.clear();
    out.swap(pending_);
}

std::string RecordingWriter::take() {
    std::string out;
    out.swap(pending_);
    return out;
}

std::string RecordingWriter::closing(const char* word) const {
    // Sixteen zero-padded hex digits and the terminator. The hash is read before this line joins
    // the text, so the line never covers itself.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash_));
    return std::string(word) + " " + std::to_string(frames_) + " " + hex + "\n";
}

std::string RecordingWriter::endLine() const {
    return closing("end");
}

void RecordingWriter::checkpoint() {
    if (frames_ == lastCheckpoint_) return;
    lastCheckpoint_ = frames_;
    append(closing("check"));
}
