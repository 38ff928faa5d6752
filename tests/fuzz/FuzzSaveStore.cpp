// The save store opened from arbitrary bytes of a save file, its -wal and its -shm. The first
// run reads what it can, writes a few keys and closes; a second run must find exactly what the
// first one had in memory at its close. A loss is allowed only when the first run said, with an
// error line, that it could not save.
//
// Input: one byte of flags (1 save present, 2 -wal present, 4 -shm present; the rest pick the
// writes), then the save bytes and the -wal bytes, each after its length (4 bytes, little end
// first), then the -shm bytes to the end.
#include "FuzzSupport.h"

#include "base/Log.h"
#include "state/SqliteStore.h"

#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace bullride;

// Keys the seeds hold, and a few more.
constexpr const char* kProbes[] = {
    "Cash", "LevelNo", "LastEnergyFillTime", "sysString", "EnergyBars", "Key0", "Key1", "Big",
    "Cbsh", "K",       "FuzzText",           ""};
constexpr int kNoInt = INT_MIN + 7;
constexpr const char* kNoText = "\x01(none)";

struct Seen {
    int number;
    std::string text;
    bool operator==(const Seen&) const = default;
};

std::map<std::string, Seen> look(const SqliteStore& store) {
    std::map<std::string, Seen> seen;
    for (const char* key : kProbes)
        seen[key] = {store.getInt(key, kNoInt), store.getText(key, kNoText)};
    return seen;
}

const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "bullride-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            fuzz::broken("cannot make a folder to work in");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder(), ec);
        });
        return fs::path(pattern);
    }();
    return made;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool hasError(const CapturedLog& log) {
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Error)
            return true;
    return false;
}

std::string describe(const std::map<std::string, Seen>& seen) {
    std::string out;
    for (const auto& [key, value] : seen)
        out += " " + key + "=" + std::to_string(value.number) + "/" + value.text.substr(0, 20);
    return out;
}

std::string lines(const CapturedLog& log) {
    std::string out;
    for (const auto& line : log.lines())
        out += "\n  " + std::string(logLevelName(line.level)) + ": " + line.text;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const std::uint8_t flags = input.byte();
    const std::string_view save = input.part(input.u32());
    const std::string_view wal = input.part(input.u32());
    const std::string_view shm = input.rest();

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec))
        fs::remove_all(entry.path(), ec);
    const std::string path = (folder() / "save.db").string();
    if (flags & 1)
        writeFile(path, save);
    if (flags & 2)
        writeFile(path + "-wal", wal);
    if (flags & 4)
        writeFile(path + "-shm", shm);

    std::map<std::string, Seen> atClose;
    bool durable = false; // every value of the first run reached the file
    CapturedLog first;
    {
        auto store = SqliteStore::open(path, first);
        (void)look(*store); // reads of either kind, as the game's components do
        if (flags & 8)
            store->setInt("Cash", 1000 + flags);
        if (flags & 16)
            store->setText("FuzzText", std::string(flags, 'x'));
        if (flags & 32)
            store->addInt("LevelNo", 1);
        store->commitFrame();
        if (flags & 64)
            store->setText("Cash", "now text"); // a key changes kind
        if (flags & 128)
            store->setInt("EnergyBars", flags);
        store->commitFrame();
        durable = store->isPersistent() && store->pendingWrites() == 0;
        atClose = look(*store);
        store->close();
    }
    if (!durable && !hasError(first))
        fuzz::broken("the first run could not save and said nothing" + lines(first));
    if (!durable)
        return 0;

    CapturedLog second;
    auto store = SqliteStore::open(path, second);
    const auto found = look(*store);
    if (found != atClose)
        fuzz::broken("the second run lost what the first saved:\n first" + describe(atClose) +
                     "\n second" + describe(found) + "\nfirst run:" + lines(first) +
                     "\nsecond run:" + lines(second));
    if (hasError(second))
        fuzz::broken("the first run left a save the second could not use:" + lines(second));
    return 0;
}
