#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "face/face.hpp"

namespace factquiz::web {

// Text storage in the browser's localStorage: each name is a key whose value is the
// whole text. Where the browser has no storage or refuses it (private mode, a full
// quota, blocked cookies), a read finds nothing and a replace stores nothing.
class local_storage final : public engine::text_storage {
public:
    std::optional<std::string> read(std::string_view name, std::size_t limit) override;
    bool replace(std::string_view name, std::string_view text) override;
};

} // namespace factquiz::web
