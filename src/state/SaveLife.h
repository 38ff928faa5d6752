#pragma once

namespace bullride {

// How long a save is kept. A throwaway save is removed when its run ends (a headless run's
// scratch save): it goes through SQLite like any other, but nothing waits for the disk.
enum class SaveLife { Kept, Throwaway };

} // namespace bullride
