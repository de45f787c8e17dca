/*
 * Builds one shared ItemPosition per child of Content, then deals them to the scene's support
 * items in shuffled order. GetItemPosition later searches those same slots, so the IsPut flag on
 * each shared slot is what links the first deal to later requests.
 */
#include "city/items/LevelItemSupport.h"

#include <algorithm>

#include "city/items/Item_Support.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "play/ItemPosition.h"

CHOMP_COMPONENT(LevelItemSupport, "LevelItemSupport") {
    type.field("Content", &LevelItemSupport::Content).field("Times", &LevelItemSupport::Times);
}

namespace {
template <class T>
void shuffle(std::vector<T>& list, engine::Random& random) {
    // Fisher-Yates from the back; the draw must stay below i, since at i == size an index of i
    // would be past the end.
    for (size_t i = list.size(); i > 1; --i)
        std::swap(list[i - 1], list[static_cast<size_t>(random.range(0, static_cast<int>(i)))]);
}
}  // namespace

void LevelItemSupport::onCreate() {
    MonoBase::onCreate();
    if (engine::Transform* content = Content.get())
        for (engine::Transform* child : content->children()) {
            _spawnPointList.emplace_back(child);
            auto slot = std::make_shared<ItemPosition>();
            slot->Target = child;
            _itemPositionList.push_back(std::move(slot));
        }
    for (Item_Support* item : scene().findObjectsOfType<Item_Support>()) _itemSupportList.emplace_back(item);
    if (_itemSupportList.empty()) return;
    if (_itemSupportList.size() > _itemPositionList.size())
        engine::logError("LevelItemSupport: ", _itemSupportList.size(), " support items for ",
                         _itemPositionList.size(), " slots; the others wait for a free one");
    std::vector<std::shared_ptr<ItemPosition>> order = _itemPositionList;
    shuffle(order, engine().random());
    // Walking one shuffled order gives no slot twice. With 5 items and 3 slots, items 3 and 4 get
    // null.
    for (size_t i = 0; i < _itemSupportList.size(); ++i)
        if (Item_Support* item = _itemSupportList[i].get())
            item->SetPosition(i < order.size() ? order[i] : nullptr);
}

std::shared_ptr<ItemPosition> LevelItemSupport::GetItemPosition() {
    std::vector<std::shared_ptr<ItemPosition>> order = _itemPositionList;
    shuffle(order, engine().random());
    // The first free slot of a shuffled copy is a uniform pick. IsPut is only read here, so until
    // it is set a second call may return the same slot.
    for (const auto& slot : order)
        if (!slot->IsPut) return slot;
    return nullptr;
}

// Ordering the bounds lets Times be given either way round: {15, 8} draws between 8 and 15.
float LevelItemSupport::RespawnDelay() {
    return engine().random().range(std::min(Times[0], Times[1]), std::max(Times[0], Times[1]));
}
