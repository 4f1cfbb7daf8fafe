/*
 * Turns the two settings into text and back, and moves that text to and from disk. Loading checks
 * the kind and size of the file before reading it, then parses; any damage found on the way ends
 * in fresh defaults plus a warning, never in a half-read mix. Saving formats both values, writes
 * them to a temporary name and renames that over the real one, so a failed write leaves the
 * earlier settings in place.
 */
#include "app/settings/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/EchoText.h"
namespace {

// Dropping '\r' lets a file with Windows line ends parse; getline has already taken the '\n'.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::string SettingsFile::PathFor(const std::string& saveDir) {
    // Trailing slashes go first, so "x/SaveData/" gives "x/SaveData.settings" and not a file
    // inside the save folder. A lone "/" is kept.
    std::string dir = saveDir.empty() ? std::string("./SaveData") : saveDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + ".settings";
}

bool SettingsFile::Parse(const std::string& text, Values& out, std::string& why) {
    // Filled apart from `out`, which is set only when every line was good. A key given twice takes
    // its last value, and an empty text is valid and gives the defaults.
    Values v;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        const std::string t = Trim(line);
        // '#' counts only at the start of a trimmed line: in "sound = on # loud" the value is "on
        // # loud", which is refused.
        if (t.empty() || t[0] == '#') continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos) {
            why = "line " + std::to_string(n) + ": not 'key = value'";
            return false;
        }
        const std::string key = Trim(t.substr(0, eq)), value = Trim(t.substr(eq + 1));
        if (key == "sound" && (value == "on" || value == "off")) {
            v.sound = value == "on";
        } else if (key == "language" && (value == "en" || value == "ko")) {
            // Stays unset when no line names a language, which lets the caller tell that from
            // English.
            v.korean = value == "ko";
        } else if (key == "sound" || key == "language") {
            why = "line " + std::to_string(n) + ": " + eng::EchoText(key) + " cannot be '" +
                  eng::EchoText(value) + "'";
            return false;
        } else {
            why = "line " + std::to_string(n) + ": unknown setting '" + eng::EchoText(key) + "'";
            return false;
        }
    }
    out = v;
    return true;
}

std::string SettingsFile::Format(bool sound, bool korean) {
    return std::string("# Potion shop settings\n") + "sound = " + (sound ? "on" : "off") + "\n" +
           "language = " + (korean ? "ko" : "en") + "\n";
}

SettingsFile::Values SettingsFile::Load(const std::string& path, std::string& warning) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Looks at the link itself, so a link that leads nowhere is not taken for a missing file: it
    // goes on to the check below and gets a warning.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return {};
    auto damaged = [&](const std::string& what) {
        warning = "settings '" + eng::EchoText(path) + "' " + what + "; using the defaults";
        return Values{};
    };
    // Only a plain file is read: a folder, a pipe or a device is not one, and must not block.
    if (!fs::is_regular_file(fs::status(path, ec))) return damaged("is not a file");
    if (fs::file_size(path, ec) > kMaxBytes)
        return damaged("is larger than " + std::to_string(kMaxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return damaged(std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    Values v;
    std::string why;
    if (!Parse(text.str(), v, why)) return damaged(why);
    return v;
}

bool SettingsFile::Save(const std::string& path, bool sound, bool korean, std::string& why) {
    const std::string temp = path + ".tmp";
    {
        // Created afresh, as the save files are: whatever lay under the temporary's name (a file
        // left by a cut write, a link planted there) goes first and is never written through.
        ::unlink(temp.c_str());
        // O_EXCL makes the open fail if something has appeared under the name since the unlink.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        const std::string text = Format(sound, korean);
        bool ok = fd >= 0;
        // A write may take only part of the text, so it goes on from `done`; an interrupted one is
        // tried again, and one that takes nothing counts as a failure.
        for (size_t done = 0; ok && done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
        // close stands on the left so that it runs even after a failed write; its own failure also
        // fails the save.
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        if (!ok) {
            why = "cannot write '" + eng::EchoText(temp) + "'";
            // Removed only when this call made it.
            if (fd >= 0) std::remove(temp.c_str());
            return false;
        }
    }
    // The temporary file lies in the same folder, so the rename swaps the whole file in one step.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        why = "cannot replace '" + eng::EchoText(path) + "': " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
