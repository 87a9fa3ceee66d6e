/*
 * Writes a frame to a PNG, after going through the texts of its last draw list: any holding the
 * missing-translation marker or an unfilled argument such as {0} is noted in tour.unresolved with
 * the picture's relative path.
 */
#include <regex>
#include <variant>

#include "apps/tour/tour.h"
#include "shell/services/localisation.h"

namespace trelk::tour {

void Save(TourContext& tour, const platform::present::FrameRenderer& frame, const std::filesystem::path& file) {
  static const std::regex argument(R"(\{\d+\})");
  for (const platform::render::DrawItem& item : frame.LastList().Items()) {
    const auto* text = std::get_if<platform::render::TextDraw>(&item);
    if (text == nullptr) continue;
    if (text->text.find(ClientLocalisationRepository::INVALID) != std::string::npos ||
        std::regex_search(text->text, argument)) {
      tour.unresolved.emplace(text->text, std::filesystem::relative(file, tour.out).string());
    }
  }
  frame.WritePng(file.string());
}

}  // namespace trelk::tour
