// A file's whole text, and a file written whole (its folders made first), for the tests that look at
// what the game keeps.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
