/*
 * Keeps one process-wide set of advert identifiers and fills settings objects from "key = value"
 * text. ApplyText cuts the text into trimmed lines and passes each pair to Set, which picks the
 * field by key and writes it only after ValidIdentifier accepts the value. Parsing changes just
 * the object it is called on; readers of Current see the result once SetCurrent has copied it into
 * the shared instance.
 */
#include "game/ads/AdSettings.h"

#include "engine/EchoText.h"

namespace {
// A function-local static is built on first use, so a caller running during static initialisation
// still gets the defaults.
AdSettings& Installed() {
    static AdSettings settings;
    return settings;
}

bool IdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == ':' || c == '/' || c == '~' || c == '@';
}

std::string Trim(const std::string& s) {
    // Stripping '\r' lets text with CRLF line ends parse like text with plain newlines.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

const AdSettings& AdSettings::Current() {
    return Installed();
}

void AdSettings::SetCurrent(const AdSettings& settings) {
    Installed() = settings;
}

bool AdSettings::ValidIdentifier(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id)
        if (!IdChar(c)) return false;
    return true;
}

bool AdSettings::Set(const std::string& key, const std::string& value, std::string& error) {
    std::string* field = key == kKeyVideo        ? &strVideoID
                         : key == kKeyBanner     ? &strBannerID
                         : key == kKeyTestDevice ? &strTestDeviceID
                                                 : nullptr;
    if (!field) {
        error = "unknown setting '" + eng::EchoText(key) + "' (known: " + kKeyVideo + ", " + kKeyBanner +
                ", " + kKeyTestDevice + ")";
        return false;
    }
    if (!ValidIdentifier(value)) {
        error = eng::EchoText(key) + " wants 1 to " + std::to_string(kMaxIdLength) +
                " letters, digits or . _ - : / ~ @ (no spaces or other characters)";
        return false;
    }
    *field = value;
    return true;
}

bool AdSettings::ApplyText(const std::string& text, std::string& error) {
    size_t start = 0;
    // The <= gives text ending in a newline one last empty line, which is skipped; empty text
    // likewise succeeds.
    for (int line = 1; start <= text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string raw = Trim(text.substr(start, end - start));
        start = end + 1;
        if (raw.empty() || raw[0] == '#') continue;
        // The first '=' splits the line. "banner_unit = a=b" yields the value "a=b", which Set
        // refuses because '=' is not an identifier character.
        const size_t eq = raw.find('=');
        if (eq == std::string::npos) {
            error = "line " + std::to_string(line) + ": expected 'key = value'";
            return false;
        }
        std::string why;
        if (!Set(Trim(raw.substr(0, eq)), Trim(raw.substr(eq + 1)), why)) {
            error = "line " + std::to_string(line) + ": " + why;
            return false;
        }
    }
    return true;
}
