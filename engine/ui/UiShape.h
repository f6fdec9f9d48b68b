#pragma once
// The outlines an image can take and the vector icons it can show, drawn with smooth edges by the
// UI shader (signed distances), so they stay crisp at any window size.
namespace engine {

// Rect: the plain rectangle (or its sprite). Rounded: corners of `cornerRadius`. Ellipse: inside
// the rectangle. Ring: a circle's outline `cornerRadius` thick. Triangle: pointing right (turn
// the element for other directions). Star: five points, pointing up.
enum class UiShape { Rect, Rounded, Ellipse, Ring, Triangle, Star };

// Icons fit the largest centred square of the image's rectangle and take its colour.
enum class UiIcon {
  None,
  Coin,
  Lock,
  Play,
  Pause,
  Gear,
  Star,
  Video,
  Back,
  Check,
  Medic,      // a cross: rescue
  Flame,      // fire
  Crosshair,  // a fight
  Shield,     // defend and rescue
  Robot,      // a robot's head: robot battles
  Flag,       // training
  Info,
  Mail,
  Link,
  Fly,      // two chevrons up: take off
  Land,     // two chevrons down
  Rocket,   // a rocket with fins, nose up and to the right
  Bolt,     // a lightning bolt: boost
  Gun,      // the mini-gun's barrels: equip
  Home,     // a house: back to the menu
  Restart,  // a circle closed by an arrowhead: play again
};

}  // namespace engine
