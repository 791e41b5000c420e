#include "play/object_truth.hpp"

#include "play/object_lie.hpp"

namespace factquiz {

void object_truth::move_other_button(engine::point to)
{
    runtime().move_all<object_lie>(to);
}

} // namespace factquiz
