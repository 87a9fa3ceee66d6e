#pragma once
// The checked-in inputs of a fuzz target (its seed corpus and its hostile
// shapes), for tests that replay them the way the target feeds them.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace trelk_testing {

struct FuzzInput {
  std::string path;
  std::vector<uint8_t> bytes;
};

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both folders of `target` under `sourceDir`/fuzz, in a stable order.
inline std::vector<FuzzInput> ReadFuzzInputs(const std::string& sourceDir, const std::string& target) {
  std::vector<FuzzInput> inputs;
  for (const char* kind : {"/fuzz/corpus/", "/fuzz/regress/"}) {
    const std::filesystem::path folder = sourceDir + kind + target;
    if (!std::filesystem::is_directory(folder)) continue;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) inputs.push_back({file.string(), ReadFileBytes(file)});
  }
  return inputs;
}

// A seed that must equal the bytes a fixture writes; TRELK_WRITE_FUZZ_SEEDS=1
// rewrites it first. Returns the stored bytes (empty if the file is missing).
inline std::vector<uint8_t> RefreshedSeed(const std::string& file, const std::vector<uint8_t>& expected) {
  if (const char* write = std::getenv("TRELK_WRITE_FUZZ_SEEDS"); write && std::string(write) == "1") {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(expected.data()), static_cast<std::streamsize>(expected.size()));
  }
  return ReadFileBytes(file);
}

}  // namespace trelk_testing
