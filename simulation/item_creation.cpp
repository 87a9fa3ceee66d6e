#include "simulation/item_creation.h"

#include <memory>
#include <utility>

#include "gameconfig/item_templates.h"

namespace trelk::simulation {

namespace {

std::unique_ptr<model::items::ItemTO> NewItemOfKind(const gameconfig::ItemTemplate& itemTemplate,
                                                    CreateItemContext& context) {
  std::unique_ptr<protobuf::IPolyMessage> made = itemTemplate.CreateItemTO(context);
  auto* item = dynamic_cast<model::items::ItemTO*>(made.get());
  if (item == nullptr) return nullptr;
  made.release();
  return std::unique_ptr<model::items::ItemTO>(item);
}

}  // namespace

protobuf::Poly<model::items::ItemTO> CreateSingleItem(const gameconfig::ItemTemplate& itemTemplate,
                                                      CreateItemContext& context) {
  auto item = NewItemOfKind(itemTemplate, context);
  if (!item) return nullptr;
  item->id = context.GetProgress().NextItemId();
  item->templateId = itemTemplate.id;
  return protobuf::Poly<model::items::ItemTO>(std::move(item));
}

model::items::ItemTO* CreateItemInProgress(const gameconfig::ItemTemplate& itemTemplate,
                                           CreateItemContext& context) {
  auto item = CreateSingleItem(itemTemplate, context);
  if (!item) return nullptr;
  const int32_t id = item->id;
  return context.GetProgress().items.Set(id, std::move(item)).get();
}

}  // namespace trelk::simulation
