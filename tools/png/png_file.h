// Writing pictures as PNG files: the README's screenshots and the game's icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// PNG bytes of a width x height picture given as 0xAARRGGBB row by row; with `alpha` the file keeps
// the transparency (RGBA), without it only the colours (RGB).
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<std::uint32_t>& argb,
                                     bool alpha);
// Writes the bytes to `path`; false when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
