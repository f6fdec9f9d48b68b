#pragma once
// Checks a laid-out UI subtree for the faults a player notices: a text that runs out of its box
// (laid out as it is drawn, wrapped to the box's width), two controls a finger could hit at once
// (their rectangles overlap, neither holds the other and the later one does not lie wholly on top
// of the earlier), a control or a text that is partly off the screen, and letters drawn too small
// to read on a phone (shrunk to fit included). It measures whatever the texts say, so a translation
// is checked by setting its texts and running it again. Each problem is one readable line naming
// the elements by path.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<std::string> CheckUiLayout(const GameObject& root, int windowWidth, int windowHeight);

}  // namespace engine
