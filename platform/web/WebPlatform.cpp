/*
 * Answers the engine's platform calls from state set before the frame (time, canvas size, queued
 * events) and passes its output on to the page's C functions. render() works out the damage,
 * encodes the list, sends newly seen strings and only then the commands, which refer to those
 * strings by id. The arrays handed over belong to the encoder and are rebuilt by its next
 * encode().
 */
#include "platform/web/WebPlatform.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "engine/Object.h"

// Implemented by the page (platform/web/library_potion_shop.js forwards them to page.js).
extern "C" {
void ps_page_strings_reset();
void ps_page_string(int id, const char* text, int length);
void ps_page_draw(const float* header, const float* commands, int count, const float* damage);
void ps_page_draw_whole(const float* header, const float* commands, int count, const float* damage);
void ps_page_sound(const char* clip, int length, float volume, int loop, int stop);
void ps_page_never_sleep(int on);
}

namespace webbackend {

namespace {

// A page that was hidden gets no animation frames; its first frame back would otherwise carry the
// whole absence as one step (the pause notifications already tell the game it was away).
constexpr double kMaxDeltaMs = 1000.0 / 3.0;

}  // namespace

WebPlatform::WebPlatform(std::string assetsDir, std::string saveDir)
    : assetsDir_(std::move(assetsDir)), saveDir_(std::move(saveDir)) {}

void WebPlatform::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

eng::FrameTiming WebPlatform::beginFrame() {
    double delta = 0.0;
    if (startMs_ < 0.0) {
        startMs_ = nowMs_;
    } else {
        // Frames 1000 ms apart give a step of about 0.333 s, while the running time returned below
        // still moves on by the full second. A clock that steps back gives 0.
        delta = std::clamp(nowMs_ - lastMs_, 0.0, kMaxDeltaMs);
    }
    lastMs_ = nowMs_;
    gameMs_ += delta;
    ++frames_;
    return {(nowMs_ - startMs_) / 1000.0, static_cast<float>(delta / 1000.0)};
}

void WebPlatform::pollEvents(std::vector<eng::InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

eng::DateTime WebPlatform::wallClockNow() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same `now` as the seconds, so the milliseconds belong to that second.
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return eng::DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec, ms);
}

bool WebPlatform::readAsset(const std::string& path, std::string& out) const {
    // Refuses ".." anywhere in the path, even inside a file name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos) return false;
    std::ifstream in(assetsDir_ + "/" + path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void WebPlatform::render(const eng::DrawList& list) {
    if (!leftOut_.empty()) {
        // Stays -1 when no command's object has that name; otherwise the first match in draw order
        // wins.
        int index = -1;
        for (size_t i = 0; i < list.commands.size() && index < 0; ++i)
            if (list.commands[i].object && list.commands[i].object->name() == leftOut_)
                index = static_cast<int>(i);
        damage_.leaveOutCommandForTest(index);
    }
    if (drawWholeToo_) {
        // Encoded without damage, so every command is considered. Its strings must be sent now:
        // the second encode() clears the list and no longer counts them as new.
        encoder_.encode(list, width_, height_);
        sendStrings();
        ps_page_draw_whole(encoder_.header().data(), encoder_.commands().data(), encoder_.commandCount(),
                           encoder_.damageRects().data());
    }
    // Must come before encode(), which reads the rectangles and each command's reach by its index
    // in this same list.
    damage_.update(list, width_, height_);
    encoder_.encode(list, width_, height_, &damage_);
    sendStrings();
    ps_page_draw(encoder_.header().data(), encoder_.commands().data(), encoder_.commandCount(),
                 encoder_.damageRects().data());
}

void WebPlatform::sendStrings() {
    if (encoder_.stringsReset()) ps_page_strings_reset();
    for (const auto& [id, text] : encoder_.newStrings())
        ps_page_string(id, text->data(), static_cast<int>(text->size()));
}

void WebPlatform::playSound(const eng::SoundRequest& request) {
    ps_page_sound(request.clip.data(), static_cast<int>(request.clip.size()), request.volume,
                  request.loop ? 1 : 0, request.stop ? 1 : 0);
}

void WebPlatform::setNeverSleep(bool neverSleep) {
    ps_page_never_sleep(neverSleep ? 1 : 0);
}

}  // namespace webbackend
