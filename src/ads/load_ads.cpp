#include "ads/load_ads.hpp"

namespace factquiz {

void load_ads::on_create()
{
    services().ads.init("");
}

} // namespace factquiz
