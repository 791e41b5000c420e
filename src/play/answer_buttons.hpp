#pragma once

#include "game/game.hpp"

namespace factquiz {

// What both answer buttons share: a press gives the answer `says`, then the answer delay
// leads to the next fact. The button whose kind matches the fact screen draws the text.
class answer_button : public game_entity {
public:
    // Where both buttons go after an answer: off the screen, out of reach of any press.
    static constexpr engine::point out_of_reach{-300, -300};
    // Where the verdict mark stands, for either verdict.
    static constexpr engine::point mark_place{100, 150};
    // Keeps the fact and its mark on the screen before the next fact: 1 2/3 s.
    static constexpr int answer_delay_frames = 50;
    // The fixed point of the fact text, the same for all 300 facts.
    static constexpr engine::point fact_text_at{12, 296};

    void on_press() override;
    void on_timer(int index) override;
    void on_overlay(engine::draw_list& out) override;

protected:
    answer_button(class game& g, std::string_view kind, const picture& shown, fact_kind says,
                  std::string_view other_kind)
        : game_entity(g, kind, shown), says_(says), other_kind_(other_kind)
    {
    }

private:
    static constexpr int answer_delay = 0; // the timer index of the answer delay

    fact_kind says_;
    std::string_view other_kind_;
};

// The true button.
class object_truth final : public answer_button {
public:
    static constexpr engine::point place{30, 500};
    explicit object_truth(class game& g)
        : answer_button(g, "object_truth", pictures::truth, fact_kind::truth, "object_lie")
    {
    }
};

// The lie button.
class object_lie final : public answer_button {
public:
    static constexpr engine::point place{250, 500};
    explicit object_lie(class game& g) : answer_button(g, "object_lie", pictures::lie, fact_kind::lie, "object_truth")
    {
    }
};

} // namespace factquiz
