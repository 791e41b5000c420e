#include "engine/entity.hpp"

#include <cassert>

#include "engine/runtime.hpp"

namespace engine {

entity::entity(extent size, std::string_view image) : image_(image), size_(size) {}

void entity::on_draw(draw_list& out)
{
    if (!image_.empty())
        out.image(position_, image_, opacity_);
}

void entity::describe(field_sink& out) const
{
    if (!image_.empty())
        out.real("opacity", opacity_);
}

void entity::arm_timer(int index, int frames)
{
    assert(index >= 0 && index < timer_count && frames >= 1);
    timer_due_[index] = runtime_->frame_number() + frames;
}

} // namespace engine
