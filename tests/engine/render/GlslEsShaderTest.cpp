// The renderer's shaders must build unchanged as GLSL ES 3.00 (the Android build) with only the
// version header swapped. Checked in a real GLES 3.0 context on a virtual X server.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/GlBackend.h"
#include "tests/support/Xvfb.h"

TEST(GlslEsInsideX, EveryShaderBuildsAsGlslEs300) {
  if (!std::getenv("MR_INSIDE_XVFB")) GTEST_SKIP() << "started under xvfb-run by GlslEs.*";
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // The virtual X server's Mesa offers GLES 3.0: without a context nothing was checked.
  if (!context) {
    ADD_FAILURE() << "no GLES 3.0 context under xvfb-run: " << SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return;
  }
  std::string error;
  EXPECT_TRUE(engine::CheckGlslEsShaders(error)) << error;
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

TEST(GlslEs, ShadersBuildAsGlslEs300UnderXvfb) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  if (std::getenv("MR_INSIDE_XVFB")) GTEST_SKIP();
  EXPECT_EQ(testing_support::RunOwnTestsUnderXvfb("GlslEsInsideX.*"), 0);
}
