// The saved-progress store opened on an arbitrary file: it never crashes, a set value reads
// back, and the file is never deleted (moved aside at most).
#include <cstdlib>
#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fuzz::Scratch() / "store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fuzz::WriteFile("store/prefs.db", data, size);
  engine::Prefs::Open(dir.string());
  for (auto& [key, value] : engine::Prefs::All()) (void)key, (void)value;
  (void)engine::Prefs::GetInt("coins", 0);
  (void)engine::Prefs::GetString("sysString");
  {
    engine::Prefs::Transaction together;
    engine::Prefs::SetInt("coins", 77);
    engine::Prefs::SetInt("totalCoinsEarned", 78);
  }
  if (engine::Prefs::GetInt("coins", 0) != 77) std::abort();
  engine::Prefs::Close();
  bool kept = false;
  for (auto& e : fs::directory_iterator(dir))
    kept |= e.path().filename().string().rfind("prefs.db", 0) == 0;
  if (!kept) std::abort();
  return 0;
}
