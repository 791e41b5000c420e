#pragma once

namespace factquiz {

class game;

// Create what stands on each screen outside play; the table of screens (game/screens)
// names them.
void fill_room_start(game& g);
void fill_room_rules(game& g);
void fill_room_high_score(game& g);
void fill_room_win(game& g);

} // namespace factquiz
