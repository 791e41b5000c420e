#include "menus/object_start_back.hpp"

namespace factquiz {

void object_start_back::on_press()
{
    game().return_to_start(*this, std::nullopt);
}

} // namespace factquiz
