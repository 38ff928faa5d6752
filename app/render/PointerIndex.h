#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bullride::render {

// A number for each of a set of pointers, in one flat table: the layout walks every object of
// a menu (well over a thousand) every frame, and a node-based map would allocate for each.
// Sized for the count it is made for, and grows past it.
template <class T> class PointerIndex {
public:
    explicit PointerIndex(std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        keys_.assign(size, nullptr);
        values_.resize(size);
        mask_ = size - 1;
    }

    // The number of `key`, or null when it has none.
    int* find(const T* key) {
        if (!key)
            return nullptr;
        for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key)
                return &values_[i];
            if (!keys_[i])
                return nullptr;
        }
    }
    // Gives `key` the number `value` (again, when it had one).
    void set(const T* key, int value) {
        if (!key)
            return;
        std::size_t i = slot(key);
        while (keys_[i] && keys_[i] != key)
            i = (i + 1) & mask_;
        if (!keys_[i] && ++used_ * 2 > keys_.size()) {
            grow();
            set(key, value);
            return;
        }
        keys_[i] = key;
        values_[i] = value;
    }

private:
    void grow() {
        std::vector<const T*> keys(keys_.size() * 2, nullptr);
        std::vector<int> values(keys.size());
        keys.swap(keys_);
        values.swap(values_);
        mask_ = keys_.size() - 1;
        used_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i])
                set(keys[i], values[i]);
    }
    std::size_t slot(const T* key) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(key);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask_;
    }
    std::vector<const T*> keys_;
    std::vector<int> values_;
    std::size_t mask_ = 0, used_ = 0;
};

} // namespace bullride::render
