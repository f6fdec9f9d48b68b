/*
 * Locates the game's content, makes it the location in use and refuses to start if the check of
 * the shipped files reports problems.
 */
#include "app/StartupContent.h"

#include "content/ShippedContent.h"
#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"

namespace app {

bool PrepareShippedContent(std::ostream& err) {
  std::string error;
  const auto search = engine::ContentSearch::ForThisBuild(kContentVariable, MR_INSTALLED_CONTENT);
  const auto found = engine::FindContent(search, engine::RunningBinary(), error);
  if (!found) {
    err << "mech-rescue: " << error << "\n";
    return false;
  }
  engine::ContentLocation::Use(*found);
  engine::Log::Info("Content from " + found->origin);
  const std::vector<std::string> problems = content::ShippedContentErrors();
  // Every problem is printed before giving up, so one failed start shows the whole list.
  for (const std::string& p : problems) err << "mech-rescue: " << p << "\n";
  if (!problems.empty()) err << "mech-rescue: the game's shipped files are broken; not starting\n";
  return problems.empty();
}

}  // namespace app
