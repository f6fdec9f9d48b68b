#include "content/city/CitySigns.h"

#include "engine/core/Strings.h"

namespace content {

// The boards are painted once per run, so they read in the language the run started in.
std::string_view CitySigns::Text(int row) {
  static constexpr std::string_view kKeys[kCount] = {
      "city.signHospital", "city.signBank",   "city.signJewellery", "city.signPolice",
      "city.signMuseum",   "city.signPetrol", "city.signDocks",     "city.signPrison"};
  return row >= 0 && row < kCount ? std::string_view(engine::Strings::Get(kKeys[row]))
                                  : std::string_view{};
}

engine::Color CitySigns::Board(int row) {
  switch (row) {
    case Hospital:
      return {0.1f, 0.5f, 0.25f, 1};
    case Bank:
      return {0.12f, 0.2f, 0.45f, 1};
    case Jewellery:
      return {0.45f, 0.1f, 0.4f, 1};
    case Police:
      return {0.08f, 0.22f, 0.62f, 1};
    case Petrol:
      return {0.7f, 0.12f, 0.1f, 1};
    default:
      return {0.2f, 0.22f, 0.26f, 1};
  }
}

}  // namespace content
