#pragma once
// Saving what the backend drew last as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// RGBA rows, top first. False with a reason when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);
bool SaveScreenshot(RenderBackend& backend, const std::string& path, std::string& error);

}  // namespace engine
