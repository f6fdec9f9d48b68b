#include "engine/core/BackgroundPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

void RunThisThreadInBackground() {
#if defined(__linux__)
  // On Linux the nice value belongs to the thread (its task id), not to the whole process.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

}  // namespace engine
