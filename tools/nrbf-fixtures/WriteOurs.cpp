// Writes every case of the fixture manifest with our own NRBF writer into OUTDIR (same file names),
// so that Check.exe can read them with Mono's BinaryFormatter.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/nrbf-fixtures/Manifest.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MANIFEST OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[2];
    for (const FixtureCase& c : LoadFixtureManifest(argv[1])) {
        const std::filesystem::path file = out / c.file;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << WriteWithOurWriter(c.value);
    }
    return 0;
}
