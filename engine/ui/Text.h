/*
 * Holds what a text element says and how it should look, as plain public data without any layout
 * or drawing.
 */
#pragma once
// A UI text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 36;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
