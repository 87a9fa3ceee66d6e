// Writes the built-in content into a folder: "config.bytes", the resource
// start-up loads, "config.txt", its text dump for review, and for each map
// "<map id>.bytes", the gzipped view data of its background.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/compression.h"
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
    // The backgrounds first: a config.bytes on disk stands for the whole set.
    for (const auto& [id, map] : config.maps) {
      const std::optional<std::string> name =
          trelk::gameconfig::MapViewData::ResourceNameForMap(map.id);
      // Not under a folder, and not over the configuration itself.
      if (!name || name->find('/') != std::string::npos || *name == "config") {
        throw std::runtime_error("map id \"" + id + "\" cannot name its background's file");
      }
      const protobuf::Bytes view =
          protobuf::MessageWriter::ToBytes(trelk::content::BuildMapViewData(map));
      const std::vector<uint8_t> gzip = common::Compression::Compress(view);
      write((*name + ".bytes").c_str(), reinterpret_cast<const char*>(gzip.data()), gzip.size());
    }
    write("config.bytes", reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string text = protobuf::ToText(config);
    write("config.txt", text.data(), text.size());
  } catch (const std::exception& e) {
    std::cerr << "trelk_make_content: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
