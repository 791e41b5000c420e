// Files for the INI store, on any POSIX system (the desktop, and the simulator and tests).
#include "engine/file_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Write all of `text` to fd, going on after short writes. A write that stores nothing
// and reports no error makes no progress either: it counts as a failure, not a retry.
bool write_all(const file_storage::system_calls& calls, int fd, std::string_view text)
{
    while (!text.empty()) {
        const std::ptrdiff_t n = calls.write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0 || static_cast<std::size_t>(n) > text.size())
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

file_storage::system_calls file_storage::system_calls::posix()
{
    system_calls c;
    c.make_temp = [](char* path_template) { return ::mkstemp(path_template); };
    c.write = [](int fd, const char* data, std::size_t size) -> std::ptrdiff_t { return ::write(fd, data, size); };
    c.fsync = [](int fd) { return ::fsync(fd); };
    c.close = [](int fd) { return ::close(fd); };
    c.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    return c;
}

file_storage::file_storage(std::string folder, system_calls calls)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)), calls_(std::move(calls))
{
}

std::string file_storage::path_of(std::string_view name) const
{
    std::string path = folder_;
    if (path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::optional<std::string> file_storage::read(std::string_view name, std::size_t limit)
{
    const int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > limit) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
        // The file may have grown since fstat.
        if (text.size() > limit) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

bool file_storage::replace(std::string_view name, std::string_view text)
{
    const std::string target = path_of(name);
    std::string temp = target + ".tmp-XXXXXX";
    const int fd = calls_.make_temp(temp.data());
    if (fd < 0)
        return false;
    // The old file stays in place until the new one is whole on disk: a failure at any
    // step before the rename leaves it as it was.
    bool ok = write_all(calls_, fd, text) && calls_.fsync(fd) == 0;
    ok = (calls_.close(fd) == 0) && ok;
    if (!ok || calls_.rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine
