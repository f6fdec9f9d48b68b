#pragma once
// Shared by the fuzz targets: the input as text, a scratch folder for the targets whose code
// under test reads files (one folder per process, reused for every input), and the game's log on
// standard error when MR_FUZZ_LOG is set (to see what a found input does).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline const bool kLogShown = [] {
  if (!std::getenv("MR_FUZZ_LOG")) return false;
  engine::Log::AddSink([](engine::LogLevel, std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  return true;
}();

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    const char* shm = "/dev/shm";
    std::filesystem::path base =
        std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("mr-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Writes the input to <scratch>/name and returns its path.
inline std::string WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  const auto path = Scratch() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

}  // namespace fuzz
