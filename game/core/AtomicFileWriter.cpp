/*
 * Writes the whole content to the temporary file, then renames it over the target; a real failure
 * on the way removes the temporary file and returns false.
 */
#include "game/core/AtomicFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int AtomicFileWriter::failCountdown_ = 0;

namespace {
bool WriteWhole(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may fail only here or at fclose; the call stands left of `&&` so it runs even
    // after an earlier failure.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
}  // namespace

bool AtomicFileWriter::Write(const std::string& path, std::string_view bytes) {
    const std::string temp = TempPath(path);
    // With a countdown of 2 the first write goes through and the second fails.
    if (failCountdown_ > 0 && --failCountdown_ == 0) {
        WriteWhole(temp, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    if (!WriteWhole(temp, bytes)) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);  // atomic replacement on POSIX
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
