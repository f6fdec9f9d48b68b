/*
 * Turns the list of sent analytics events into a JSON array, one object for each event and in the
 * list's order.
 */
#include <type_traits>

#include "app/dump/GameSections.h"
#include "engine/platform/analytics/AnalyticsService.h"

namespace app {

nlohmann::json EventsSection() {
  nlohmann::json list = nlohmann::json::array();
  for (const engine::AnalyticsEvent& e : engine::AnalyticsService::Sent()) {
    nlohmann::json item{{"name", e.name}};
    if (!e.parameterName.empty())
      std::visit(
          [&](const auto& v) {
            // The monostate alternative is dropped at compile time, so a parameter name without a
            // value adds nothing. A name "level" holding 3 gives {"parameter": {"level": 3}}.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
              item["parameter"] = {{e.parameterName, v}};
          },
          e.parameter);
    list.push_back(std::move(item));
  }
  return list;
}

}  // namespace app
