/*
 * Fills an ad request through chained builder calls and prints a request as one line of text. The
 * setters write into the builder's own request, and build() returns a copy of it, so later builder
 * calls leave requests already built unchanged.
 */
#include "services/AdRequest.h"

#include <cstdio>

namespace bullride {

// Repeated calls add up, and duplicates are kept.
AdRequest::Builder& AdRequest::Builder::addTestDevice(std::string device) {
    request_.testDevices_.push_back(std::move(device));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

// A single value: a later call replaces the earlier one.
AdRequest::Builder& AdRequest::Builder::setGender(AdGender gender) {
    request_.gender_ = gender;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::setBirthday(AdDate date) {
    request_.birthday_ = date;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected_ = childDirected;
    return *this;
}

// Extras are a list of pairs, not a map: the same key added twice appears twice, in call order.
AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    request_.extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

namespace {
std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    // The comma goes before every item but the first, and no items give "[]".
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out + "]";
}
} // namespace

std::string describe(const AdRequest& request) {
    std::string out = "devices=" + list(request.testDevices()) +
                      " keywords=" + list(request.keywords()) +
                      " gender=" + std::to_string(static_cast<int>(request.gender()));
    // Left out when not set, unlike the gender, which prints as 0 when not given.
    if (const auto& b = request.birthday()) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", b->year, b->month, b->day);
        out += std::string(" birthday=") + date;
    }
    // Tests whether a tag was given, not its value, so an explicit false is still printed.
    if (const auto& c = request.childDirected())
        out += std::string(" childDirected=") + (*c ? "true" : "false");
    std::vector<std::string> extras;
    for (const auto& [key, value] : request.extras())
        extras.push_back(key + "=" + value);
    return out + " extras=" + list(extras);
}

} // namespace bullride
