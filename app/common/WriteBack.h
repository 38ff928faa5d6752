#pragma once

namespace bullride {

// When a save kept in memory is written back to slower storage (the browser's IndexedDB):
// a short while after a commit, so that a burst of frames goes in one write, at once when the
// page is hidden, never two at a time. Seconds come from the caller's clock. A first
// write-back that fails means the storage is refused: progress cannot be saved this run.
// A later failure is retried.
class WriteBack {
public:
    // Commits within this long of each other share a write.
    static constexpr double kGatherSeconds = 0.1;
    static constexpr double kRetrySeconds = 1.0;

    void committed(double now);
    // The page is going away or out of sight: the next write starts as soon as it may.
    void urgent();
    // True when a write should start now; the caller then starts it.
    bool shouldStart(double now);
    // The write started by the last shouldStart() ended. Returns false when it failed.
    bool finished(bool ok, double now);

    bool pending() const { return pending_; }
    bool writing() const { return writing_; }
    // The first write-back failed: nothing will be written this run.
    bool refused() const { return refused_; }
    int failures() const { return failures_; }

private:
    bool pending_ = false;
    bool urgent_ = false;
    bool writing_ = false;
    bool everWritten_ = false;
    bool refused_ = false;
    int failures_ = 0;
    double dueAt_ = 0.0;
};

} // namespace bullride
