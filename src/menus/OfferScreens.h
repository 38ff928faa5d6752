#pragma once

#include <cstddef>
#include <string_view>

namespace bullride {

// Two places in every scene's allScreens belong to the rewarded-video cash offers, which find
// them by position: the watch-video offer at 4 and the get-cash offer at 7, counted from 0.
// Every scene lists a screen there, hidden until an offer shows it.
inline constexpr std::size_t kWatchVideoOfferPosition = 4;
inline constexpr std::size_t kGetCashOfferPosition = 7;
inline constexpr std::string_view kWatchVideoOfferName = "WatchVideoOffer";
inline constexpr std::string_view kGetCashOfferName = "GetCashOffer";

} // namespace bullride
