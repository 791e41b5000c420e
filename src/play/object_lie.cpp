#include "play/object_lie.hpp"

#include "play/object_truth.hpp"

namespace factquiz {

void object_lie::move_other_button(engine::point to)
{
    runtime().move_all<object_truth>(to);
}

} // namespace factquiz
