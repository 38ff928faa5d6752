/*
 * Wraps a member function so that it can be called with a list of strings. makeOperation reads the
 * parameter types from the method's signature, parseArg turns each string into its type, and the
 * method runs only when every one parsed.
 */
#pragma once

#include "dates/NumberText.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace bullride {

// An operation called by name with text arguments. Returns an empty string on success or
// what was wrong with the arguments.
using Operation = std::function<std::string(const std::vector<std::string>&)>;

// "true"/"1" and "false"/"0".
std::optional<bool> parseBoolArg(std::string_view s);

// T may be a const reference, as in a method's signature; decay strips that before the type is
// chosen. An unsupported type stops the build, because the assertion depends on U and so fails
// only when that branch is instantiated.
template <class T> std::optional<std::decay_t<T>> parseArg(const std::string& s) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return parseBoolArg(s);
    else if constexpr (std::is_same_v<U, int> || std::is_same_v<U, float>)
        return parseNumber<U>(s);
    else if constexpr (std::is_same_v<U, std::string>)
        return s;
    else
        static_assert(sizeof(U) == 0, "unsupported operation argument type");
}

// The operation keeps a bare pointer to self, so self must outlive it.
template <class C, class... A> Operation makeOperation(C* self, void (C::*method)(A...)) {
    return [self, method](const std::vector<std::string>& args) -> std::string {
        if (args.size() != sizeof...(A))
            return "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                   std::to_string(args.size());
        std::string error;
        auto parsed = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::tuple<std::optional<std::decay_t<A>>...>{parseArg<A>(args[I])...};
        }
        (std::index_sequence_for<A...>{});
        bool ok =
            std::apply([](const auto&... p) { return (true && ... && p.has_value()); }, parsed);
        if (!ok)
            return "bad argument";
        // The parsed values live in the tuple throughout the call, so reference parameters stay
        // valid until the method returns.
        std::apply([&](auto&... p) { (self->*method)(*p...); }, parsed);
        return {};
    };
}

} // namespace bullride
