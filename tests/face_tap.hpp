#pragma once

// A tap through the face, as a front end hands one on: a press at the centre of the first
// entity of kind T on the screen, then the frame that takes it. Fails the test, with no
// press and no frame, when none stands.
#include <gtest/gtest.h>

#include "face/face.hpp"

namespace test {

template <class T>
void tap(factquiz::face::game_face& face)
{
    const auto at = face.centre_of(T::kind_name);
    ASSERT_TRUE(at) << "no " << T::kind_name << " on " << face.screen();
    face.press(*at);
    face.frame();
}

} // namespace test
