/*
 * Picks four fields out of the kernel's status text by their first word and formats them in
 * megabytes. If the file cannot be opened, the loop does not run and the zeros stay.
 */
#include "engine/platform/ResidentMemory.h"

#include <cstdio>
#include <fstream>

namespace engine {

ResidentMemory ResidentMemory::Now() {
  ResidentMemory m;
  std::ifstream status("/proc/self/status");
  std::string key;
  int64_t kb = 0;
  while (status >> key) {
    int64_t* field = key == "VmRSS:"     ? &m.residentKB
                     : key == "VmHWM:"   ? &m.peakKB
                     : key == "RssAnon:" ? &m.anonKB
                     : key == "RssFile:" ? &m.fileKB
                                         : nullptr;
    if (field && status >> kb) *field = kb;
    // Skips the unit or an unwanted value, so the next word read is a key again.
    status.ignore(1 << 12, '\n');
  }
  return m;
}

std::string ResidentMemory::Describe() const {
  char text[160];
  // Division by 1024 turns kilobytes into megabytes: 2048 prints as 2.0.
  std::snprintf(text, sizeof text, "now %.1f MB, peak %.1f MB (anonymous %.1f MB, files %.1f MB)",
                residentKB / 1024.0, peakKB / 1024.0, anonKB / 1024.0, fileKB / 1024.0);
  return text;
}

}  // namespace engine
