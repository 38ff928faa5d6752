#include "common/WriteBack.h"

#include <algorithm>

namespace bullride {

void WriteBack::committed(double now) {
    if (refused_)
        return;
    if (!pending_)
        dueAt_ = now + kGatherSeconds;
    pending_ = true;
}

void WriteBack::urgent() {
    // Only what waits is hurried; a write already under way goes on as it is.
    if (pending_)
        urgent_ = true;
}

bool WriteBack::shouldStart(double now) {
    if (refused_ || writing_ || !pending_ || (!urgent_ && now < dueAt_))
        return false;
    pending_ = false;
    urgent_ = false;
    writing_ = true;
    return true;
}

bool WriteBack::finished(bool ok, double now) {
    writing_ = false;
    if (ok) {
        everWritten_ = true;
        failures_ = 0;
        return true;
    }
    ++failures_;
    if (!everWritten_) {
        refused_ = true;
        pending_ = false;
        return false;
    }
    // What failed is written again, a while later unless more is waiting.
    dueAt_ = pending_ ? std::min(dueAt_, now + kRetrySeconds) : now + kRetrySeconds;
    pending_ = true;
    return false;
}

} // namespace bullride
