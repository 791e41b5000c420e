#pragma once

// Text storage in memory for tests: files by name, optionally refusing every write.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text_storage.hpp"

namespace test {

class memory_storage final : public engine::text_storage {
public:
    std::map<std::string, std::string, std::less<>> files;
    bool refuse_writes = false;
    int writes = 0;

    std::optional<std::string> read(std::string_view name, std::size_t limit) override
    {
        auto it = files.find(name);
        if (it == files.end() || it->second.size() > limit)
            return std::nullopt;
        return it->second;
    }
    bool replace(std::string_view name, std::string_view text) override
    {
        if (refuse_writes)
            return false;
        ++writes;
        files[std::string(name)] = std::string(text);
        return true;
    }
};

} // namespace test
