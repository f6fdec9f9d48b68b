#pragma once
// A fresh folder for one test, named after it and removed afterwards.
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();  // under the system temp folder, unique per process and test
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
