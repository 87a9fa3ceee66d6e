// Writes the tour's pictures: the renderer's sample frame, every built-in
// sprite sheet, every built-in screen template, a battlefield and battles.
// Fails when a picture shows a text that does not resolve.
//
//   trelk_tour [--out DIR] [--resources DIR] [render|sheets|screens|world|battles|hud|dialogs|meta|shop|social|progress|devtools|languages]...
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "apps/tour/tour.h"
#include "foundation/common/logger.h"
#include "platform/engine/engine_log.h"
#include "resources/art/loader/builtin_sheets.h"

// Exits with 0 when the pictures are written and their texts resolve, 1 when a part throws or a
// text is unresolved, and 2 when the arguments are not understood.
int main(int argc, char** argv) {
  std::filesystem::path out = TRELK_TOUR_DIR;
  std::filesystem::path resources = TRELK_RESOURCES_DIR;
  // Being a set, this drops repeated names and forgets the order they were given in. The parts run
  // in the order of the steps table, so "sheets render" still starts with render.
  std::set<std::string> parts;
  // These names must match the steps table below. One found only here would be accepted and do
  // nothing, and one found only in the table would be refused as an argument and never run.
  const std::set<std::string> known = {"render", "sheets", "screens", "world", "battles",
                                       "hud",    "dialogs", "meta",   "shop",  "social", "progress", "devtools", "languages"};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The option takes the next argument as its value and moves past it. A trailing "--out" with
    // nothing after it fails this test, is not a known part either, and so ends in the usage
    // message.
    if ((a == "--out" || a == "--resources") && i + 1 < argc) {
      (a == "--out" ? out : resources) = argv[++i];
    } else if (known.contains(a)) {
      parts.insert(a);
    } else {
      std::cerr << "usage: trelk_tour [--out DIR] [--resources DIR] [render|sheets|screens|world|battles|hud|dialogs|meta|shop|social|progress|devtools|languages]...\n";
      return 2;
    }
  }
  if (parts.empty()) parts = known;
  // Standard output holds the tour's own lines; what the screens log goes
  // to standard error.
  common::MWLogger::Init(
      common::LoggerList{std::make_shared<common::ConsoleLogger>(std::cerr, std::cerr)});
  auto& engineLog = platform::engine::EngineLog::Default();
  // The echo is turned off because the handler below prints the engine's messages itself. That
  // keeps them on standard error, away from the tour's own lines.
  engineLog.SetEcho(false);
  const int logKey = 0;
  // The address of logKey identifies the handler, and its value of 0 has no meaning.
  engineLog.AddHandler(&logKey, [](const platform::engine::LogMessage& m) { std::cerr << m.text << "\n"; });
  try {
    std::filesystem::create_directories(out);
    platform::resources::DirectoryResources files(resources);
    platform::render::SheetRegistry sheets;
    // The sheets are registered before any part runs, since the parts look them up through the
    // shared context.
    trelk::art::RegisterBuiltInSheets(sheets, files);
    platform::render::PangoText text;
    // One context serves all parts, so the unresolved texts of every picture gather in it and can
    // be judged together at the end.
    trelk::tour::TourContext tour{out, files, sheets, text, {}};
    using Part = int (*)(trelk::tour::TourContext&);
    const std::pair<const char*, Part> steps[] = {{"render", trelk::tour::WriteRenderSample},
                                                  {"sheets", trelk::tour::WriteSheets},
                                                  {"screens", trelk::tour::WriteScreens},
                                                  {"world", trelk::tour::WriteWorld},
                                                  {"battles", trelk::tour::WriteBattles},
                                                  {"hud", trelk::tour::WriteHud},
                                                  {"dialogs", trelk::tour::WriteDialogs},
                                                  {"meta", trelk::tour::WriteMetaScreens},
                                                  {"shop", trelk::tour::WriteShopScreens},
                                                  {"social", trelk::tour::WriteSocialScreens},
                                                  {"progress", trelk::tour::WriteProgressScreens},
                                                  {"devtools", trelk::tour::WriteDevtools},
                                                  {"languages", trelk::tour::WriteLanguages}};
    for (const auto& [name, run] : steps) {
      if (!parts.contains(name)) continue;
      const int pictures = run(tour);
      // The endl flushes the line, so each part's count is visible as soon as that part is
      // finished.
      std::cout << "tour: " << name << ": " << pictures << " pictures" << std::endl;
    }
    std::cout << "tour: written into " << out.string() << "\n";
    // Unresolved texts don't stop the run. All chosen parts are written first, then each text is
    // listed with its picture and the exit code turns to 1.
    if (!tour.unresolved.empty()) {
      std::cerr << "trelk_tour: texts that do not resolve:\n";
      for (const auto& [shown, picture] : tour.unresolved) std::cerr << "  \"" << shown << "\" in " << picture << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    // An exception ends the run at the part that threw it. Pictures saved before it stay on disk,
    // and the later parts are not run.
    std::cerr << "trelk_tour: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
