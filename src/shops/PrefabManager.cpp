/*
 * Start tests the item numbers in order, loads a template for each wanted one and reports the
 * resulting count.
 */
#include "shops/PrefabManager.h"

#include "engine/Engine.h"
#include "menus/UIManagerSettings.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"

#include <string>

namespace bullride {

void PrefabManager::awake() {
    becomeInstance();
}

bool PrefabManager::wanted(int item) const {
    return item < unLockCar || engine().store().getInt(keys::car(item), 0) == 1;
}

ObjectTemplateRef PrefabManager::load(int item) const {
    const Resources* shipped = engine().resources();
    return shipped ? shipped->loadObjectTemplate("Car_" + std::to_string(item)) : nullptr;
}

void PrefabManager::start() {
    cars.clear();
    // Entries are packed, so an index is not always an item number: with unLockCar 10 and only
    // item 12 bought, it lands at index 10.
    for (int n = 0; n < kItems; ++n)
        if (wanted(n))
            cars.push_back(load(n)); // a missing template still counts
    if (UIManagerSettings* settings = UIManagerSettings::Instance())
        settings->Update_Cars_Text(static_cast<int>(cars.size()));
}

} // namespace bullride
