// Writes the built-in translations into a folder: "localisation-<language>.bytes"
// for each language, the resources the localisation reads, and their text
// dumps for review; with
// --developer also "mocktickets.json", the mock login's credentials, which only
// developer builds ship.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "foundation/protobuf/message.h"
#include "resources/content/content.h"
#include "foundation/common/enum_names.h"
#include "resources/localisation/translations.h"

namespace {

void Write(const std::filesystem::path& folder, const std::string& name, const char* data,
           size_t size) {
  // Written beside and renamed, so that an interrupted run leaves no half file.
  const std::filesystem::path tmp = folder / (name + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, folder / name);
}

constexpr const char* kMockTickets = R"({
  "credentials": [
    {"id": "mock-player-1", "ticket": "mock-ticket-1"},
    {"id": "mock-player-2", "ticket": "mock-ticket-2"},
    {"id": "mock-player-3", "ticket": "mock-ticket-3"}
  ]
}
)";

}  // namespace

int main(int argc, char** argv) {
  const bool developer = argc == 3 && std::string(argv[2]) == "--developer";
  if (argc != 2 && !developer) {
    std::cerr << "usage: trelk_make_localisation OUTPUT_FOLDER [--developer]\n";
    return 2;
  }
  try {
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const auto config = trelk::content::BuildGameConfig();
    for (const auto& entry : trelk::i18n::kLanguageNames) {
      const auto translation = trelk::content::BuildTranslation(entry.value, config);
      const std::string name = "localisation-" + std::string(entry.name);
      const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(translation);
      Write(folder, name + ".bytes", reinterpret_cast<const char*>(bytes.data()), bytes.size());
      const std::string text = protobuf::ToText(translation);
      Write(folder, name + ".txt", text.data(), text.size());
    }
    const std::filesystem::path tickets = folder / "mocktickets.json";
    if (developer) {
      Write(folder, "mocktickets.json", kMockTickets, std::char_traits<char>::length(kMockTickets));
    } else {
      std::filesystem::remove(tickets);
    }
  } catch (const std::exception& e) {
    std::cerr << "trelk_make_localisation: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
