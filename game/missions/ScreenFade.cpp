/*
 * Both halves step the overlay's colour and copy it into `temp`, whose alpha decides when to stop.
 * `temp` must therefore outlive the coroutine, and must enter FadeToBlack at 0.9 or less for any
 * darkening to happen.
 */
#include "game/missions/ScreenFade.h"

namespace game {

Routine FadeToBlack(Image* overlay, Color* temp, float step, float delay) {
  overlay->gameObject().SetActive(true);
  overlay->color = Color{temp->r, temp->g, temp->b, 0};
  co_await WaitForSeconds(0.5f);
  while (temp->a <= 0.9f) {
    Color c = overlay->color;
    c.a += step;
    *temp = c;
    overlay->color = c;
    co_await WaitForSeconds(delay);
  }
}

Routine FadeFromBlack(Image* overlay, Color* temp, float step, float delay) {
  while (temp->a >= 0.01f) {
    Color c = overlay->color;
    c.a -= step;
    *temp = c;
    overlay->color = c;
    co_await WaitForSeconds(delay);
  }
  overlay->gameObject().SetActive(false);
}

}  // namespace game
