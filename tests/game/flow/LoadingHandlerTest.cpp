/*
 * Runs the loading fade on a single panel and checks the size of its steps and where it stops.
 */
#include "game/flow/LoadingHandler.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFactory.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;

TEST(LoadingHandler, FadesByStepsEveryFiftiethOfASecondTestingBeforeReducing) {
  Image* layer = nullptr;
  testing_support::TestWorld w([&](Scene&) {
    GameObject* canvas = UiFactory::Canvas("Canvas");
    layer = UiFactory::Panel(&canvas->transform(), "Layer", {0.2f, 0.3f, 0.4f, 1})
                ->GetComponent<Image>();
    auto* fade = canvas->AddComponent<game::LoadingHandler>();
    fade->LoadingLayer = layer;
    fade->alphaDecreaseAmount = 0.3f;
  });
  w.Frame();  // Start: first step at once
  EXPECT_NEAR(layer->color.a, 0.7f, 1e-5f);
  // Room for about 25 steps, yet only three more are taken: at 0.1 the test still passes, and at
  // -0.2 it no longer does.
  w.Seconds(0.5);
  EXPECT_NEAR(layer->color.a, -0.2f, 1e-5f);  // 1 -> .7 -> .4 -> .1 -> -.2, then stops
  EXPECT_FLOAT_EQ(layer->color.r, 0.2f);
}

}  // namespace
