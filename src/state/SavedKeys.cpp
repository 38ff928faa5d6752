/*
 * Builds numbered save keys as strings, and reads or adds to integer keys through the store,
 * passing along the default each key carries.
 */
#include "state/SavedKeys.h"

#include "services/KeyValueStore.h"

#include <algorithm>

namespace bullride::keys {

namespace {

// The number is not range-checked or padded: "Bull", 3, "_Unlock" gives "Bull3_Unlock", and -1
// gives "Bull-1_Unlock".
std::string compose(std::string_view prefix, int number, std::string_view suffix = {}) {
    std::string key(prefix);
    key += std::to_string(number);
    key += suffix;
    return key;
}

} // namespace

int read(const KeyValueStore& store, IntKey key) {
    return store.getInt(key.name, key.missing);
}

int add(KeyValueStore& store, IntKey key, std::int64_t delta) {
    // The default is the starting point, so adding 1 to a missing Completed_Levels stores 2.
    return store.addInt(key.name, delta, key.missing);
}

std::string isCompleted(int n) {
    return compose("IsCompleted", n);
}
std::string timePlayed(int n) {
    return compose("TimePlayed", n);
}
std::string timesLevelPlayed(int n) {
    return compose("TimesLevelPlayed", n);
}
std::string points(int n) {
    return compose("Points", n);
}
std::string bullUnlock(int i) {
    return compose("Bull", i, "_Unlock");
}
std::string playerUnlock(int i) {
    return compose("Player", i, "_Unlock");
}
std::string car(int i) {
    return compose("Car", i);
}

std::string bullPageKey(int environment) {
    static constexpr std::string_view pages[] = {bull1Env, bull2Env, bull3Env};
    // The bound 2 is the last index of pages and must change with it; 7 gives bull3Env, -1 gives
    // bull1Env.
    return std::string(pages[std::clamp(environment, 0, 2)]);
}

} // namespace bullride::keys
