// A fresh shared state and save store on a temporary save folder, as a new process would see them.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/SaveFileSystem.h"

class FreshSaveFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            std::filesystem::temp_directory_path() / ("potion-save-" + std::string(info->test_suite_name()) +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        G_SaveCtr::SetSaveFolder(folder.string());
        Restart();
    }
    void TearDown() override {
        SaveFileSystem::Install(nullptr);
        G_SaveCtr::SetSaveFolder("");
        G_SaveCtr::ResetInstanceForTests();
        G_CommonData::ResetInstanceForTests();
        for (const char* suffix : {"", ".saving", ".previous"})
            std::filesystem::remove_all(folder.string() + suffix);
    }
    // As if the process ended and started again: first-start state, a store that has not loaded.
    static void Restart() {
        G_SaveCtr::ResetInstanceForTests();
        G_CommonData::ResetInstanceForTests();
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};
