#pragma once
// The OpenGL 3.3 core backend (through libepoxy). Its shaders are GLSL 330 core written to run
// as GLSL ES 300 by swapping the version header, so the Android build shares them. Needs a
// current GL context on this thread for its whole life.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// Null, with the reason in `error`, when the context is too old or a shader fails.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error);

// Compiles and links every shader with the GLSL ES 3.00 header in the current (ES 3) context, to
// prove the sources port. False with the compiler's message otherwise.
bool CheckGlslEsShaders(std::string& error);

}  // namespace engine
