#pragma once

namespace bullride {

// The one live component of a class that the others reach directly: `T::instance`, or
// `T::Instance()`. A component derives from SingleInstance<itself> and calls becomeInstance()
// when it wakes; a newly loaded scene's component takes over from the old scene's, and the
// pointer is cleared when the component it names goes, so nobody calls into a finished scene.
template <class T> class SingleInstance {
public:
    static inline T* instance = nullptr;
    static T* Instance() { return instance; }

protected:
    SingleInstance() = default;
    ~SingleInstance() {
        if (holder_ == this) {
            instance = nullptr;
            holder_ = nullptr;
        }
    }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    void becomeInstance() {
        instance = static_cast<T*>(this);
        holder_ = this;
    }

private:
    // Which base holds the instance, so the destructor need not convert a half-destroyed
    // component back to T to compare.
    static inline const SingleInstance* holder_ = nullptr;
};

} // namespace bullride
