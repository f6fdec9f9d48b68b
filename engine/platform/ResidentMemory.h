#pragma once
// The process's resident memory as the kernel counts it (/proc/self/status on Linux and
// Android): what the memory benchmark and the exit log read. Zero where the system does not say.
#include <cstdint>
#include <string>

namespace engine {

struct ResidentMemory {
  int64_t residentKB = 0;  // VmRSS: resident now
  int64_t peakKB = 0;      // VmHWM: the most resident so far
  int64_t anonKB = 0;      // RssAnon: the heap, stacks and other private memory
  int64_t fileKB = 0;      // RssFile: mapped files, the libraries' code above all
  static ResidentMemory Now();
  // "now 130.2 MB, peak 131.0 MB (anonymous 70.1 MB, files 60.1 MB)".
  std::string Describe() const;
};

}  // namespace engine
