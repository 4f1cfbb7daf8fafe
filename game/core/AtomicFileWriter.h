// Replaces a file's content so that a reader sees either the old or the new content, never a cut
// one: the bytes go to a temporary file in the same folder, which is flushed, closed and renamed over
// the old file. This guards against the process ending in the middle of a save pass (the threat the
// save files face on a phone); it does not fsync, so it promises nothing across a power cut.
#pragma once
#include <string>
#include <string_view>

class AtomicFileWriter {
public:
    // False when the file could not be written; the old file is then left as it was.
    static bool Write(const std::string& path, std::string_view bytes);

    // The temporary file used for `path`: same folder, so the rename cannot cross file systems.
    static std::string TempPath(const std::string& path) { return path + ".tmp"; }

    // Test support only: the k-th write from now (1 = the next one) behaves as if the process ended
    // during it: half the bytes reach the temporary file, no rename happens, and it reports failure.
    // 0 turns it off.
    static void FailWriteForTests(int k) { failCountdown_ = k; }

private:
    static int failCountdown_;
};
