/*
 * Chooses the text shown as a player's name and keeps name labels from covering each other on
 * screen. Each LateUpdate projects the visible names to screen points, estimates a box for each
 * with NameSize, passes the boxes to Lifts and applies the results as upward offsets. The camera
 * reference is all that is kept between frames, so the layout is worked out afresh from the
 * labels' own positions.
 */
#include "presentation/views/shown_name.h"

#include <algorithm>
#include <numeric>

#include "platform/world/camera.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/hero_view.h"
#include "model/players.h"
#include "simulation/battle_services.h"
#include "simulation/creation.h"

std::string ShownPlayerName(const trelk::model::BattlePlayerInitTO& player,
                            const LocalisationRepository* texts) {
  if (player.playerName && !player.playerName->empty()) return *player.playerName;
  if (!player.isBot || player.initDeckHeros.empty()) return {};
  const std::string heroId = player.initDeckHeros.front().heroTemplateId.value_or("");
  if (heroId.empty()) return {};
  std::string name = heroId;
  if (texts != nullptr) {
    const std::string translated = texts->GetTranslation(heroId + "_HeroName");
    // A hero id without a translation is shown as it stands.
    if (translated != LocalisationRepository::kInvalidText) name = translated;
  }
  // Two bots led by one hero would read alike on both teams: the number the
  // battle gave each of them tells them apart.
  const std::string id = player.id.value_or("");
  if (!id.starts_with(trelk::simulation::BattleCreationService::prefixFakePlayerId)) return name;
  // Walks back over the trailing digits: an id ending in 12 appends " 12" to the name, one without
  // final digits appends nothing.
  size_t digits = id.size();
  while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
  if (digits < id.size()) name += " " + id.substr(digits);
  return name;
}

std::vector<float> PlayerNameSpacing::Lifts(const std::vector<platform::render::Rect>& boxes) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Lowest first; the order given breaks ties, so a pair keeps its layout.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].y > boxes[b].y; });
  std::vector<float> lifts(boxes.size(), 0);
  std::vector<platform::render::Rect> laid;
  laid.reserve(boxes.size());
  for (size_t i : order) {
    platform::render::Rect box = boxes[i];
    // Each lift clears one box; a box cleared stays below, so this ends.
    for (bool moved = true; moved;) {
      // Clearing one box can push this one into another already checked, so the whole set is
      // scanned again after a move.
      moved = false;
      for (const platform::render::Rect& other : laid) {
        const bool overlaps = box.x < other.Right() && other.x < box.Right() && box.y < other.Bottom() &&
                              other.y < box.Bottom();
        if (!overlaps) continue;
        // With heights of 20, a box at y 100 overlapping one at 110 moves to 90 - kGap, a lift of
        // 10 + kGap.
        box.y = other.y - box.h - kGap;
        moved = true;
      }
    }
    lifts[i] = boxes[i].y - box.y;
    // Stored where it ended up, so later boxes clear the lifted place.
    laid.push_back(box);
  }
  return lifts;
}

platform::render::Size PlayerNameSpacing::NameSize(const platform::world::TextRenderer& name) {
  const std::string& text = name.Text();
  size_t glyphs = 0;
  // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte letter
  // counts once.
  for (const char c : text) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  const float size = name.Style().size;
  // A bold sans face runs about 0.62 of its size a glyph.
  return {static_cast<float>(glyphs) * size * 0.62f + 4, size * 1.3f};
}

void PlayerNameSpacing::LateUpdate() {
  if (camera_.Get() == nullptr) camera_ = GetEngine().FindComponent<platform::world::Camera>();
  const platform::world::Camera* camera = camera_.Get();
  if (camera == nullptr) return;
  std::vector<platform::world::TextRenderer*> names;
  std::vector<platform::render::Rect> boxes;
  for (Hero3DView* view : Object().GetComponentsInChildren<Hero3DView>()) {
    platform::world::TextRenderer* name = view->playerName.Get();
    if (name == nullptr || !name->Object().ActiveInHierarchy() || name->Text().empty()) continue;
    const platform::render::Vec2 at =
        camera->WorldToScreen(platform::world::Transform::WorldMatrixOf(name->Object()).Translation());
    const platform::render::Size size = NameSize(*name);
    names.push_back(name);
    boxes.push_back({at.x - size.w / 2, at.y - size.h / 2, size.w, size.h});
  }
  const std::vector<float> lifts = Lifts(boxes);
  // Screen y grows downwards, hence the minus. Zero lifts are written too, so a name that is no
  // longer crowded drops back.
  for (size_t i = 0; i < names.size(); ++i) names[i]->SetScreenOffset({0, -lifts[i]});
}
