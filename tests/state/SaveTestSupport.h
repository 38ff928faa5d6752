#pragma once

// What the save store's tests share: a throw-away folder, a second connection to the file as
// another program would have it, byte access and log helpers.

#include "base/Log.h"
#include "state/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bullride {

namespace fs = std::filesystem;

// 2024-01-02 03:04:05 UTC: names moved-aside files predictably.
inline std::chrono::system_clock::time_point fixedNow() {
    return std::chrono::system_clock::from_time_t(1704164645);
}
inline constexpr const char* kStamp = "20240102-030405";

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "bullride-store-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        // Tests may leave folders read-only; make everything removable again first.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A second, independent connection to the save file, as another program would see it.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            ADD_FAILURE() << "raw open failed: " << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        sqlite3_free(message);
    }
    // First column of the first row, or nullopt when there is no row or on error.
    std::optional<std::string> text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    long long integer(const std::string& sql) {
        auto value = text(sql);
        return value ? std::stoll(*value) : -1;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool hasLevel(const CapturedLog& log, LogLevel level) {
    for (const auto& line : log.lines())
        if (line.level == level)
            return true;
    return false;
}

inline int countContaining(const CapturedLog& log, std::string_view text) {
    int n = 0;
    for (const auto& line : log.lines())
        if (line.text.find(text) != std::string::npos)
            ++n;
    return n;
}

inline std::string dump(const CapturedLog& log) {
    std::string out;
    for (const auto& line : log.lines())
        out += std::string(logLevelName(line.level)) + ": " + line.text + "\n";
    return out;
}

// A save holding Key0..Key<keys-1>, each a 100-letter text.
inline void makeGoodSave(const std::string& path, int keys) {
    CapturedLog quiet;
    auto store = SqliteStore::open(path, quiet);
    for (int i = 0; i < keys; ++i)
        store->setText("Key" + std::to_string(i),
                       std::string(100, static_cast<char>('a' + i % 26)));
    store->close();
}

// The page size and the first page of the key index, as the file's header and schema say.
struct IndexPage {
    std::size_t pageSize = 0;
    long long number = 0;
};

inline IndexPage keyIndexPage(const std::string& path) {
    RawDb raw(path);
    IndexPage page;
    page.pageSize = static_cast<std::size_t>(raw.integer("PRAGMA page_size"));
    page.number = raw.integer("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    return page;
}

// The file's bytes with the key index's first page filled with junk: the table still reads,
// but every write through the index, and the full check, meet the damage.
inline std::string withDamagedKeyIndex(std::string bytes, const IndexPage& page) {
    const std::size_t start = page.pageSize * static_cast<std::size_t>(page.number - 1);
    if (page.number > 1 && bytes.size() >= start + page.pageSize)
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), page.pageSize,
                    static_cast<char>(0xA5));
    else
        ADD_FAILURE() << "no key index page " << page.number << " in " << bytes.size() << " bytes";
    return bytes;
}

// Damages the key index in place, even while the file is open: the file keeps its identity.
inline void damageKeyIndex(const std::string& path, const IndexPage& page) {
    std::string bytes = withDamagedKeyIndex(readBytes(path), page);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Renames a key in the table's page only, so its index entry still holds the old name: damage
// the quick check does not see.
inline void renameKeyInTablePage(const std::string& path, const std::string& from,
                                 const std::string& to) {
    ASSERT_EQ(from.size(), to.size());
    long long root = RawDb(path).integer("SELECT rootpage FROM sqlite_master WHERE name = 'kv'");
    std::size_t pageSize = static_cast<std::size_t>(RawDb(path).integer("PRAGMA page_size"));
    std::string bytes = readBytes(path);
    std::size_t pageStart = pageSize * static_cast<std::size_t>(root - 1);
    std::size_t at = bytes.find(from, pageStart);
    ASSERT_NE(at, std::string::npos);
    ASSERT_LT(at, pageStart + pageSize);
    bytes.replace(at, from.size(), to);
    writeBytes(path, bytes);
}

// Runs `body` as an ordinary user would: root ignores file permissions, so as root it runs in a
// child that has given root up (the folder handed to that user first); otherwise in place.
inline void asOrdinaryUser(const fs::path& folder, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    std::error_code ec;
    bool handedOver = ::chown(folder.c_str(), kNobody, kNobody) == 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        handedOver = ::lchown(it->path().c_str(), kNobody, kNobody) == 0 && handedOver;
    ASSERT_TRUE(handedOver) << "cannot hand " << folder << " to an ordinary user";
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(77);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the ordinary user's run crashed";
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the ordinary user's run failed (see above)";
}

class SqliteStoreTest : public ::testing::Test {
protected:
    std::string savePath() const { return (folder.path() / "save.db").string(); }
    std::unique_ptr<SqliteStore> open() { return SqliteStore::open(savePath(), log, fixedNow); }

    TempFolder folder;
    CapturedLog log;
};

} // namespace bullride
