/*
 * Lowers a layer's opacity in timed steps; from 1 at 0.05 a step that takes about one second.
 */
#include "game/flow/LoadingHandler.h"

namespace game {

void LoadingHandler::Start() {
  StartCoroutine(Fade());
}

Routine LoadingHandler::Fade() {
  while (LoadingLayer->color.a > 0) {
    LoadingLayer->color.a -= alphaDecreaseAmount;
    co_await WaitForSeconds(0.05f);
  }
}

}  // namespace game
