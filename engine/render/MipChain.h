#pragma once
// The smaller levels of a texture's mipmap chain, made on the processor: each level averages
// 2 x 2 texels of the one above (a single texel where that side is already 1). A software
// rasterizer generates mipmaps by compiling and running a blit shader on the first texture of a
// kind, which costs more than the whole first frame would; a GPU driver takes the levels as
// they are.
#include <cstdint>
#include <vector>

namespace engine {

// The level below an 8-bit image of `width` x `height` with `channels` bytes a texel (4: RGBA);
// width and height become its size.
std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& image, int& width, int& height,
                                int channels = 4);

}  // namespace engine
