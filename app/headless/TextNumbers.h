#pragma once

#include <string>

namespace bullride {

// Whole numbers and finite reals typed on a command line or in a script; false when the text
// is not exactly one number.
bool parseWholeNumber(const std::string& text, long& out);
bool parseRealNumber(const std::string& text, double& out);

} // namespace bullride
