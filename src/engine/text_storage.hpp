#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where INI texts live: files on the desktop, the browser's storage on the web.
class text_storage {
public:
    virtual ~text_storage() = default;
    // The whole text stored under `name`, or nothing when it is missing, unreadable or
    // longer than `limit` bytes.
    virtual std::optional<std::string> read(std::string_view name, std::size_t limit) = 0;
    // Replace the text under `name` as one step: either the new text is stored whole or
    // the old one stays as it was. False when nothing was stored.
    virtual bool replace(std::string_view name, std::string_view text) = 0;
};

} // namespace engine
