// Writes the built-in content into a folder: "config.bytes", the resource
// start-up loads, and "config.txt", its text dump for review.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "foundation/protobuf/message.h"
#include "resources/content/content.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: trelk_make_content OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const trelk::gameconfig::GameConfig config = trelk::content::BuildGameConfig();
    const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(config);
    // Written beside and renamed, so that an interrupted run leaves no half file.
    auto write = [&](const char* name, const char* data, size_t size) {
      const std::filesystem::path tmp = folder / (std::string(name) + ".tmp");
      {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
      }
      std::filesystem::rename(tmp, folder / name);
    };
    write("config.bytes", reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string text = protobuf::ToText(config);
    write("config.txt", text.data(), text.size());
  } catch (const std::exception& e) {
    std::cerr << "trelk_make_content: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
