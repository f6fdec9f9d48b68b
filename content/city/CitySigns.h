#pragma once
// The landmarks' name boards, drawn into one texture (one row each) so every board in the city
// shares a material.
#include <string_view>

#include "engine/core/Math.h"

namespace content {

struct CitySigns {
  static constexpr std::string_view kTexture = "CitySigns";
  static constexpr int kRowPixels = 128;
  static constexpr int kCount = 8;
  enum Row { Hospital, Bank, Jewellery, Police, Museum, Petrol, Docks, Prison };

  static std::string_view Text(int row);
  static engine::Color Board(int row);
  // The texture's v range of a row (v = 0 at the image's top row).
  static float RowTop(int row) { return static_cast<float>(row) / kCount; }
  static float RowBottom(int row) { return static_cast<float>(row + 1) / kCount; }
};

}  // namespace content
