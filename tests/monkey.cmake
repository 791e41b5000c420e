# The monkey player: random play for millions of frames, every rule checked after every
# frame, on the game's own libraries as this build made them.
#  unit:   the short runs (a million frames, and a seed repeating its run) and the shipped
#          configuration's memory over a million frames; cheap enough for the debug and
#          sanitizer builds.
#  monkey: ten million frames, only in an optimised build (the release preset's
#          `cmake --workflow --preset monkey`), since without the optimiser they take minutes.
add_executable(factquiz_monkey ${CMAKE_CURRENT_SOURCE_DIR}/monkey/monkey_test.cpp
                               ${CMAKE_CURRENT_SOURCE_DIR}/monkey/shipped_memory_test.cpp)
target_include_directories(factquiz_monkey PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(factquiz_monkey PRIVATE factquiz_face GTest::gtest GTest::gtest_main)

add_test(NAME monkey.short_runs
  COMMAND factquiz_monkey --gtest_filter=monkey.a_short_run_keeps_every_rule:monkey.a_seed_repeats_its_run)
set_tests_properties(monkey.short_runs PROPERTIES LABELS unit TIMEOUT 300)
# The shipped configuration (the face with the banner-only ad service) over a long run.
add_test(NAME monkey.shipped_memory COMMAND factquiz_monkey --gtest_filter=shipped_memory.*)
set_tests_properties(monkey.shipped_memory PROPERTIES LABELS unit TIMEOUT 300)

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_test(NAME monkey.ten_million_frames
    COMMAND factquiz_monkey --gtest_filter=monkey.ten_million_frames_keep_every_rule_and_no_memory_grows)
  set_tests_properties(monkey.ten_million_frames PROPERTIES LABELS monkey TIMEOUT 600)
endif()
