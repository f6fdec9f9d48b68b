#pragma once
// Work that can wait (sounds made ahead of use, caches filled early) runs on threads that should
// not take the processor from the frame: on a machine with one free core, a worker at the normal
// priority splits it with the main thread and delays the first frames.
namespace engine {

// Lowers the calling thread's scheduling priority to the lowest normal one. A thread that waits
// on such a worker still gets its result as soon as the core is free.
void RunThisThreadInBackground();

}  // namespace engine
