#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text_storage.hpp"

namespace engine {

// Text storage in the files of one folder. A replace writes a temporary file in the same
// folder, flushes it to disk and renames it over the old one.
class file_storage final : public text_storage {
public:
    // The system calls a replace makes, each as POSIX defines it, so that a test can make
    // any step fail the way a full disk or a read-only folder does.
    struct system_calls {
        std::function<int(char* path_template)> make_temp; // mkstemp
        std::function<std::ptrdiff_t(int fd, const char* data, std::size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(int fd)> close;
        std::function<int(const char* from, const char* to)> rename;

        // The real calls.
        static system_calls posix();
    };

    // Files in `folder`, replaced through `calls`.
    explicit file_storage(std::string folder, system_calls calls = system_calls::posix());

    std::optional<std::string> read(std::string_view name, std::size_t limit) override;
    bool replace(std::string_view name, std::string_view text) override;

    // The path a name is stored at.
    std::string path_of(std::string_view name) const;

private:
    std::string folder_;
    system_calls calls_;
};

} // namespace engine
