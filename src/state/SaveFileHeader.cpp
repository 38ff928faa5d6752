#include "state/SaveFileHeader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bullride {

namespace {

constexpr std::size_t kHeaderBytes = 100;
constexpr char kMagic[] = "SQLite format 3"; // and its terminating zero: 16 bytes

// The one field SQLite takes on trust without calling the file damaged: a write version above
// 2 makes it read-only. (A wrong read version, page size or payload fraction is "not a
// database" to SQLite, which is damage already.)
std::string wrongField(const unsigned char* h) {
    if (h[18] != 1 && h[18] != 2)
        return "its header byte 18 (the file format's write version) is " + std::to_string(h[18]);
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
    out.why = wrongField(header);
    out.verdict = out.why.empty() ? HeaderVerdict::Sound : HeaderVerdict::Damaged;
    return out;
}

} // namespace bullride
