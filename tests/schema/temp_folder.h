// A fresh folder under the system's temporary directory, removed with its contents at the end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Gives a gtest test an empty directory and deletes it when the object is destroyed. The name
// joins suite, test and process id, so parallel test processes don't collide, but a second object
// in the same test would wipe the first one's folder.
class TempFolder {
 public:
  TempFolder() {
    const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ =
        std::filesystem::temp_directory_path() / ("xtgl_" + std::string(t->test_suite_name()) +
                                                  "_" + t->name() + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
