// libFuzzer target for the save-file reader: any input must be rejected or read without a crash,
// leak, hang or undefined behaviour, and whatever it accepts must be exactly what our writer
// writes for the value read (the reader admits only the formatter's canonical shapes).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/nrbf-fixtures/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto value = NrbfReader::Read(bytes)) {
        if (WriteWithOurWriter(*value) != bytes) __builtin_trap();
    }
    return 0;
}
