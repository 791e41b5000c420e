#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "face/face.hpp"

namespace factquiz::web {

// The layout of one frame as the page reads it: a header, then one record per thing to
// draw, one per thing that can be pressed, one per readable line and one per announcement,
// all 32-bit words, so that the page gets a whole frame from one call. Texts stay in the
// game's memory: a record gives their address and length in bytes.
namespace pack {
inline constexpr int header_words = 8;
inline constexpr int record_words = 10;

// Header words.
inline constexpr int h_count = 0;    // drawing records that follow
inline constexpr int h_banner = 1;   // 1 while the banner is on the screen
inline constexpr int h_banner_x = 2; // its top-left corner, in game units
inline constexpr int h_banner_y = 3;
inline constexpr int h_frame_rate = 4;
inline constexpr int h_presses = 5; // press records after the drawing records
inline constexpr int h_lines = 6;   // readable lines after the press records
inline constexpr int h_said = 7;    // announcements after the readable lines

// What a record draws.
inline constexpr int op_text = 0;    // text from (x, y), "#" starting new lines
inline constexpr int op_image = 1;   // the image named by the text, at (x, y)
inline constexpr int op_press = 2;   // a press area from (x, y), named by the text
inline constexpr int op_line = 3;    // a readable line: the text
inline constexpr int op_caption = 4; // a table's caption: the text; its rows follow
inline constexpr int op_row = 5;     // a table's row: its name (the text) and its value
inline constexpr int op_said = 6;    // an announcement: the text

// Record words.
inline constexpr int r_op = 0;
inline constexpr int r_flags = 1; // flag_number, flag_right
inline constexpr int r_x = 2;
inline constexpr int r_y = 3;
inline constexpr int r_text = 4;   // address of the text (or image name)
inline constexpr int r_length = 5; // its length in bytes
inline constexpr int r_number = 6;
inline constexpr int r_face = 7;    // index into factquiz::font_faces
inline constexpr int r_colour = 8;  // 0xRRGGBB
inline constexpr int r_opacity = 9; // a 32-bit float
// A press record's size, in the words a text record keeps its number and face in.
inline constexpr int r_w = 6;
inline constexpr int r_h = 7;
// A row's value (its score), in the same words: its address and length.
inline constexpr int r_value = 6;
inline constexpr int r_value_length = 7;

inline constexpr std::int32_t flag_number = 1; // the number follows the text
inline constexpr std::int32_t flag_right = 2;  // the text ends at x rather than starting there
} // namespace pack

// Fill `out` with the frame's complete drawing: its commands in order, the banner, what
// can be pressed, and what the frame says (its readable lines and announcements).
void pack_frame(const face::frame_drawing& picture, int frame_rate, std::vector<std::int32_t>& out);

// The index in factquiz::font_faces of a font name; 0 for a name it does not list.
int face_index(std::string_view font);

} // namespace factquiz::web
