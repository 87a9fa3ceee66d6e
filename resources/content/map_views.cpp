// The sprite backgrounds of the built-in maps, laid out by rule from each
// map's size and look: ground over the field, a ring of water or stone just
// outside it, a band of the look's ground beyond with props scattered on it,
// and a few props in the field's corners. A map id seeds the scatter, so a
// build writes the same bytes every time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gameconfig/map_templates.h"
#include "gameconfig/map_view_data.h"
#include "resources/content/content.h"

namespace trelk::content {

namespace {

using gameconfig::MapViewData;
using gameconfig::MapViewLayer;
using gameconfig::MapViewTile;

// The sheets of the built-in art (relative to "Background/").
constexpr const char* kGroundSheet = "Ground";
constexpr const char* kPropsSheet = "Props";
// Below every battle view of the default sorting layer.
constexpr int32_t kGroundOrder = -30;
constexpr int32_t kPropsOrder = -20;

struct Look {
  std::string_view name;
  const char* base;
  const char* alt;
  const char* accent;
  const char* border;
  std::vector<const char*> outerProps;
  std::vector<const char*> cornerProps;
};

const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {kMeadowLook,
       "grass",
       "grass_dark",
       "dirt",
       "water",
       {"tree", "tree", "bush", "pine", "rock"},
       {"flowers", "bush"}},
      {kDesertLook,
       "sand",
       "dirt",
       "stone",
       "stone",
       {"rock", "rock", "crystal", "bush"},
       {"rock", "crystal"}},
      {kSnowLook,
       "snow",
       "snow",
       "stone",
       "water",
       {"pine", "pine", "rock", "crystal"},
       {"crystal", "rock"}},
      {kSwampLook,
       "swamp",
       "grass_dark",
       "dirt",
       "water",
       {"tree", "bush", "grave", "rock"},
       {"grave", "flowers"}},
  };
  return looks;
}

const Look& LookOf(const gameconfig::MapTemplate& map) {
  for (const Look& look : Looks()) {
    if (map.sceneTemplate && *map.sceneTemplate == look.name) return look;
  }
  return Looks().front();
}

// FNV-1a of the id, then a splitmix step per draw: the same on every machine.
uint64_t Seed(std::string_view id) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : id) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

uint64_t CellHash(uint64_t seed, int64_t i, int64_t j, uint64_t salt) {
  return Mix(seed ^
             Mix(static_cast<uint64_t>(i) * 0x100000001B3ull + static_cast<uint64_t>(j) + salt));
}

// Whole tiles covering a length in thousandths.
int64_t TilesOf(int64_t thousandths) {
  return thousandths > 0 ? (thousandths + 999) / 1000 : 0;
}

MapViewTile Tile(const char* sheet, const char* sprite, float x, float y, int32_t order) {
  MapViewTile t;
  t.x = x;
  t.y = y;
  t.spritesheet = sheet;
  t.spriteName = sprite;
  t.sortingOrder = order;
  return t;
}

}  // namespace

MapViewData BuildMapViewData(const gameconfig::MapTemplate& map) {
  const Look& look = LookOf(map);
  const uint64_t seed = Seed(map.id.value_or(""));
  const int64_t nx = TilesOf(map.width);
  const int64_t ny = TilesOf(map.height);
  // The centre of column i and row j; column 0 is the field's first.
  const auto cx = [nx](int64_t i) {
    return static_cast<float>(static_cast<double>(i) - nx / 2.0 + 0.5);
  };
  const auto cy = [ny](int64_t j) {
    return static_cast<float>(static_cast<double>(j) - ny / 2.0 + 0.5);
  };

  MapViewLayer ground;
  ground.name = "Ground";
  MapViewLayer props;
  props.name = "Props";
  for (int64_t j = -2; j <= ny + 1; ++j) {
    for (int64_t i = -2; i <= nx + 1; ++i) {
      const bool field = i >= 0 && i < nx && j >= 0 && j < ny;
      const bool ring = !field && i >= -1 && i <= nx && j >= -1 && j <= ny;
      const uint64_t h = CellHash(seed, i, j, 1);
      const char* sprite = look.base;
      if (ring) {
        sprite = look.border;
      } else if (h % 100 >= 94 && field) {
        sprite = look.accent;
      } else if (h % 100 >= 70) {
        sprite = look.alt;
      }
      MapViewTile t = Tile(kGroundSheet, sprite, cx(i), cy(j), kGroundOrder);
      // Turned and mirrored copies, so that the repeat does not show.
      if ((h >> 8) & 1) t.flipX = -1;
      if ((h >> 9) & 1) t.flipY = -1;
      if (field) t.rotation = static_cast<float>(90 * ((h >> 10) & 3));
      ground.tiles.push_back(std::move(t));

      if (!field && !ring && CellHash(seed, i, j, 2) % 3 == 0) {
        const uint64_t p = CellHash(seed, i, j, 3);
        const char* prop = look.outerProps[p % look.outerProps.size()];
        // Up to a fifth of a tile off the cell's centre.
        const float dx = static_cast<float>(static_cast<int64_t>((p >> 8) % 9) - 4) * 0.05f;
        const float dy = static_cast<float>(static_cast<int64_t>((p >> 16) % 9) - 4) * 0.05f;
        MapViewTile pt = Tile(kPropsSheet, prop, cx(i) + dx, cy(j) + dy, kPropsOrder);
        if ((p >> 24) & 1) pt.flipX = -1;
        props.tiles.push_back(std::move(pt));
      }
    }
  }
  // Two props in each corner of the field, along its longer side.
  if (nx >= 4 && ny >= 4) {
    for (const int64_t ci : {int64_t{0}, nx - 1}) {
      for (const int64_t cj : {int64_t{0}, ny - 1}) {
        const int64_t stepI = ci == 0 ? 1 : -1;
        const int64_t stepJ = cj == 0 ? 1 : -1;
        const bool wide = nx >= ny;
        for (int64_t k = 0; k < 2; ++k) {
          const int64_t i = ci + (wide ? k * stepI : 0);
          const int64_t j = cj + (wide ? 0 : k * stepJ);
          const uint64_t p = CellHash(seed, i, j, 4);
          MapViewTile pt = Tile(kPropsSheet, look.cornerProps[p % look.cornerProps.size()], cx(i),
                                cy(j), kPropsOrder);
          if ((p >> 8) & 1) pt.flipX = -1;
          props.tiles.push_back(std::move(pt));
        }
      }
    }
  }

  MapViewData data;
  data.layers = {std::move(ground), std::move(props)};
  data.spritesheets = {kGroundSheet, kPropsSheet};
  return data;
}

}  // namespace trelk::content
