#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/reflect/ContentPaths.h"

// A content folder of its own for one test: files written into it, the previous content root
// restored (and the folder removed) afterwards.
class TempContent {
 public:
  TempContent() : previous_(ContentRoot()) {
    root_ = std::filesystem::temp_directory_path() /
            ("playtown-content-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(root_);
    SetContentRoot(root_.string());
  }
  ~TempContent() {
    SetContentRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& bytes) const {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  static inline int counter_ = 0;
  std::string previous_;
  std::filesystem::path root_;
};
