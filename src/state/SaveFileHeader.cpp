#include "state/SaveFileHeader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace bullride {

namespace {

constexpr std::size_t kHeaderBytes = 100;
constexpr char kMagic[] = "SQLite format 3"; // and its terminating zero: 16 bytes

unsigned pageSizeOf(const unsigned char* h) {
    const unsigned raw = (static_cast<unsigned>(h[16]) << 8) | h[17];
    return raw == 1 ? 65536u : raw;
}

bool powerOfTwo(unsigned n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// The fields SQLite takes on trust: a wrong one makes the file read-only or unreadable without
// SQLite ever calling it damaged.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

std::string wrongField(const unsigned char* h, off_t fileSize) {
    const unsigned pageSize = pageSizeOf(h);
    if (!powerOfTwo(pageSize) || pageSize < 512)
        return "its header gives page size " + std::to_string(pageSize);
    for (int at : {18, 19})
        if (h[at] != 1 && h[at] != 2)
            return "its header byte " + std::to_string(at) + " (the file format's " +
                   (at == 18 ? "write" : "read") + " version) is " + std::to_string(h[at]);
    if (h[21] != 64 || h[22] != 32 || h[23] != 32)
        return "its header's payload fractions are " + std::to_string(h[21]) + "/" +
               std::to_string(h[22]) + "/" + std::to_string(h[23]);
    // The page count is only kept up to date where the two change counters agree.
    const std::uint32_t pages = bigEndian32(h + 28);
    if (pages != 0 && bigEndian32(h + 24) == bigEndian32(h + 92) &&
        static_cast<off_t>(pages) * static_cast<off_t>(pageSize) > fileSize)
        return "the file is shorter than its header's " + std::to_string(pages) + " pages";
    return {};
}

} // namespace

HeaderCheck checkSaveHeader(const std::string& path) {
    HeaderCheck out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.why = std::string("cannot read its header: ") + std::strerror(errno);
        return out;
    }
    unsigned char header[kHeaderBytes];
    std::size_t got = 0;
    while (got < kHeaderBytes) {
        const ssize_t n = ::pread(fd, header + got, kHeaderBytes - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.why = std::string("cannot read its header: ") + std::strerror(errno);
            ::close(fd);
            return out;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    struct stat st {};
    const off_t fileSize = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    ::close(fd);
    if (got == 0) {
        out.verdict = HeaderVerdict::Empty;
        return out;
    }
    if (got < kHeaderBytes || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        out.verdict = HeaderVerdict::NotSqlite;
        out.why = "it is not an SQLite file";
        return out;
    }
    out.why = wrongField(header, fileSize);
    out.verdict = out.why.empty() ? HeaderVerdict::Sound : HeaderVerdict::Damaged;
    return out;
}

} // namespace bullride
