/*
 * Points the stale-handler hook at a default that logs, then aborts unless NDEBUG is defined; a
 * replacement that returns lets Raise continue.
 */
#include "engine/core/Event.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

EventDiagnostics::StaleHandler EventDiagnostics::onStaleHandler = &EventDiagnostics::DefaultStaleHandler;

void EventDiagnostics::DefaultStaleHandler() {
  Log::Error("Event handler of a destroyed object was skipped; it was never removed from its event");
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace engine
