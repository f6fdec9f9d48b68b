/*
 * Makes an empty folder named after the process and the running test, and deletes it when the
 * object goes.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

TempDir::TempDir() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = fs::temp_directory_path() / ("mr-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner access again in case a test took it away; the error codes keep the destructor
  // from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

}  // namespace testing_support
