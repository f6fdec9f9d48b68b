#pragma once
// Work a coming frame needs, done ahead of it on a thread of its own: the looks of the menu's
// first frame are made while the window opens, on a core the start leaves idle (on a single core
// they cost what they would have cost later). It runs at the normal priority, since the frame
// will wait for it; work that can wait longer belongs on a background thread instead (see
// BackgroundPriority.h). What the work fills must be safe to fill from another thread and to wait
// for (the texture registry and the font are).
#include <functional>

namespace engine::WorkAhead {

void Run(std::function<void()> job);
// Until every job given so far has run; the process' end waits so too.
void Wait();

}  // namespace engine::WorkAhead
