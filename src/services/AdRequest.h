#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bullride {

// The advertising service's gender values.
enum class AdGender { NotGiven = 0, Male = 1, Female = 2 };

struct AdDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const AdDate&) const = default;
};

// What a video load asks for: test devices, keywords, the audience and extra parameters. Made
// by AdRequest::Builder and never changed after.
class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    AdGender gender() const { return gender_; }
    const std::optional<AdDate>& birthday() const { return birthday_; }
    // Not given unless the request was tagged either way.
    const std::optional<bool>& childDirected() const { return childDirected_; }
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

private:
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    AdGender gender_ = AdGender::NotGiven;
    std::optional<AdDate> birthday_;
    std::optional<bool> childDirected_;
    std::vector<std::pair<std::string, std::string>> extras_;
};

class AdRequest::Builder {
public:
    Builder& addTestDevice(std::string device);
    Builder& addKeyword(std::string keyword);
    Builder& setGender(AdGender gender);
    Builder& setBirthday(AdDate date);
    Builder& tagForChildDirectedTreatment(bool childDirected);
    Builder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

// One line, every setting in the order it was added within its kind, for logs and scripts:
// devices=[A,B] keywords=[game] gender=1 birthday=1985-01-01 childDirected=false
// extras=[color_bg=9B30FF]
std::string describe(const AdRequest& request);

} // namespace bullride
