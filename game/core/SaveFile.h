// File access of the save store. Replace changes a file's content so that a reader sees either the
// old or the new content, never a cut one: the bytes go to a temporary file in the same folder,
// which is written, closed and renamed over the old file. This guards against the process ending in
// the middle of a save pass; on ext4 the rename over an existing file also makes the kernel push the
// new data out before the rename is committed, which keeps old-or-new across most power cuts too
// (there is no fsync: a save pass may run at every pause and must stay cheap).
//
// Every call writes, even when the file already holds the same bytes: a save pass rewrites all of
// its files, changed or not.
#pragma once
#include <string>
#include <string_view>

class SaveFile {
  public:
    // False when the file could not be written; the old file is then left as it was.
    static bool Replace(const std::string& path, std::string_view bytes);

    // The temporary file used for `path`: same folder, so the rename cannot cross file systems.
    static std::string TempPath(const std::string& path) { return path + ".tmp"; }

    // Reads a whole file of at most maxSize bytes; false when it is missing, unreadable or bigger.
    static bool Read(const std::string& path, size_t maxSize, std::string& out);

    // Test support only: the k-th write from now (1 = the next one) behaves as if the process ended
    // during it: half the bytes reach the temporary file, no rename happens, and it reports failure.
    // 0 turns it off.
    static void FailWriteForTests(int k) { failCountdown_ = k; }

  private:
    static int failCountdown_;
};
