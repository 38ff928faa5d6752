#pragma once

namespace bullride {

// How long a save is kept. A throwaway save ends with its run (a headless run's scratch save):
// it goes through SQLite like any other, the same table and statements, but in a database in
// memory, so there is no file to make, lock, wait for or remove.
enum class SaveLife { Kept, Throwaway };

} // namespace bullride
