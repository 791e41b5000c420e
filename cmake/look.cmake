# The look (view, colours, font faces, the picture table) as JSON, printed by
# factquiz-look from src/game/look.hpp, so that the Python tools (the site's writer, the
# pictures' writer) read the game's own table rather than a copy of it. The file is
# ${CMAKE_BINARY_DIR}/generated/look.json.

if(EMSCRIPTEN OR CMAKE_CROSSCOMPILING)
  # The tool has to run on the build machine, so a cross build borrows a native one's; by
  # default the one beside the borrowed factbank-check.
  set(FACTQUIZ_HOST_LOOK "" CACHE FILEPATH
    "factquiz-look built natively (for example build/release/factquiz-look), run by cross builds")
  if(NOT FACTQUIZ_HOST_LOOK AND FACTQUIZ_HOST_FACTBANK_CHECK)
    get_filename_component(host_tools "${FACTQUIZ_HOST_FACTBANK_CHECK}" DIRECTORY)
    set(FACTQUIZ_HOST_LOOK "${host_tools}/factquiz-look")
  endif()
  if(NOT FACTQUIZ_HOST_LOOK OR NOT EXISTS "${FACTQUIZ_HOST_LOOK}")
    message(FATAL_ERROR
      "A cross build cannot run its own factquiz-look. Build it natively first "
      "(cmake --preset release && cmake --build --preset release --target factquiz-look) "
      "and pass -DFACTQUIZ_HOST_LOOK=/path/to/factquiz-look (looked for: '${FACTQUIZ_HOST_LOOK}').")
  endif()
  set(FACTQUIZ_LOOK_TOOL "${FACTQUIZ_HOST_LOOK}")
  set(FACTQUIZ_LOOK_DEPENDS "${FACTQUIZ_HOST_LOOK}")
else()
  add_executable(factquiz-look tools/factquiz_look.cpp)
  target_link_libraries(factquiz-look PRIVATE factquiz_face)
  set(FACTQUIZ_LOOK_TOOL factquiz-look)
  set(FACTQUIZ_LOOK_DEPENDS factquiz-look)
endif()

set(FACTQUIZ_LOOK_JSON ${CMAKE_BINARY_DIR}/generated/look.json)
add_custom_command(
  OUTPUT ${FACTQUIZ_LOOK_JSON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${FACTQUIZ_LOOK_TOOL} --output ${FACTQUIZ_LOOK_JSON}
  DEPENDS ${FACTQUIZ_LOOK_DEPENDS}
  COMMENT "Writing the look to ${FACTQUIZ_LOOK_JSON}"
  VERBATIM)
add_custom_target(factquiz_look_json ALL DEPENDS ${FACTQUIZ_LOOK_JSON})
