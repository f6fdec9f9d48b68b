#pragma once
// A spent shell from the shell pool: thrown along its own forward direction when it appears and
// given back to the pool 0.5 s later, so a firing gun keeps about five alive.
#include "game/Prelude.h"

namespace game {

class ShellRemover_Handler : public Component {
 public:
  static constexpr float kLifetime = 0.5f;

  void OnEnable() override;

 private:
  Routine Remove();
};

}  // namespace game
