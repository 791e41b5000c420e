// The headless front end: the game on the simulator's services, one text command at a time.
// It needs only a folder for "save.ini"; it draws nothing, it reports the draw list as JSON.
#include "platform/sim/sim.hpp"

#include <charconv>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/banner.hpp"
#include "game/all_kinds.hpp"

namespace factquiz::sim {

namespace {

using json = nlohmann::ordered_json;

// The most frames one step may ask for; more would keep a driver waiting for minutes.
constexpr long long max_step = 1'000'000'000;

template <class Int>
std::optional<Int> parse_number(std::string_view s)
{
    Int v{};
    if (s.empty() || s.front() == '+')
        return std::nullopt;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (err != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::string error_line(long line_number, std::string_view what)
{
    // Written by hand to keep the documented spacing; the message itself is escaped.
    return "{\"error\": " +
           json(std::to_string(line_number) + ": " + std::string(what))
               .dump(-1, ' ', false, json::error_handler_t::replace) +
           "}";
}

json colour_json(engine::colour c)
{
    return json::array({c.r, c.g, c.b});
}

class json_fields final : public engine::field_sink {
public:
    explicit json_fields(json& into) : into_(into) {}
    void field(std::string_view name, double value) override
    {
        // Whole values print as integers: seconds is a count, not a measure.
        if (value == static_cast<double>(static_cast<long long>(value)) && name != "opacity")
            into_[std::string(name)] = static_cast<long long>(value);
        else
            into_[std::string(name)] = value;
    }

private:
    json& into_;
};

} // namespace

std::vector<std::string_view> command_words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i)
            words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

std::optional<options> parse_options(int argc, const char* const* argv, std::string& error)
{
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if ((a == "--save-dir" || a == "--seed") && i + 1 >= argc) {
            error = std::string(a) + " needs a value";
            return std::nullopt;
        }
        if (a == "--save-dir") {
            o.save_dir = argv[++i];
        } else if (a == "--seed") {
            auto v = parse_number<std::uint32_t>(argv[++i]);
            if (!v) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = *v;
        } else {
            error = "unknown argument: " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

simulator::simulator(const options& opts)
    : storage_(opts.save_dir), ini_(storage_), random_(opts.seed), services_{scores_, ini_, random_, ads_},
      game_(services_, configured_ad_unit())
{
    game_.launch();
}

std::optional<std::string> simulator::run_line(std::string_view line, long line_number, bool& quit)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const auto words = command_words(line);
    if (words.empty() || words.front().front() == '#')
        return std::nullopt;
    auto bad = [&](std::string_view what) -> std::optional<std::string> {
        had_error_ = true;
        return error_line(line_number, what);
    };
    const std::string_view cmd = words.front();
    const std::size_t args = words.size() - 1;
    auto& rt = game_.runtime();

    if (cmd == "step") {
        if (args > 1)
            return bad("step takes at most one argument");
        long long n = 1;
        if (args == 1) {
            auto v = parse_number<long long>(words[1]);
            if (!v)
                return bad("step takes a whole number of frames");
            if (*v < 1)
                return bad("step needs N >= 1");
            if (*v > max_step)
                return bad("step takes at most 1000000000 frames");
            n = *v;
        }
        for (long long i = 0; i < n; ++i)
            rt.frame();
        return std::nullopt;
    }
    if (cmd == "press") {
        if (args != 2)
            return bad("press takes two arguments: X Y");
        auto x = parse_number<int>(words[1]);
        auto y = parse_number<int>(words[2]);
        if (!x || !y)
            return bad("press takes whole numbers X Y");
        rt.press({*x, *y});
        return std::nullopt;
    }
    if (cmd == "tap") {
        if (args != 1)
            return bad("tap takes one argument: KIND");
        if (!all_kinds::find(words[1]))
            return bad("unknown kind: " + std::string(words[1]));
        const engine::entity* e = rt.first_named(words[1]);
        if (!e)
            return bad("no " + std::string(words[1]) + " on the current screen");
        const auto a = e->area();
        rt.press({a.left + (a.right - a.left) / 2, a.top + (a.bottom - a.top) / 2});
        return std::nullopt;
    }
    if (cmd == "state") {
        if (args != 0)
            return bad("state takes no argument");
        return state_line();
    }
    if (cmd == "quit") {
        if (args != 0)
            return bad("quit takes no argument");
        quit = true;
        return std::nullopt;
    }
    return bad("unknown command: " + std::string(cmd));
}

std::string simulator::state_line() const
{
    const auto& rt = game_.runtime();
    const auto& c = game_.counts();
    json s;
    s["frame"] = rt.frame_number();
    s["screen"] = rt.screen();
    s["fps"] = rt.frame_rate();
    s["view"] = json::array({rt.view().w, rt.view().h});
    s["score"] = c.score;
    s["lives"] = c.lives;
    s["facts"] = c.facts;

    json entities = json::array();
    rt.for_each_entity([&](const engine::entity& e) {
        json j;
        j["kind"] = e.kind();
        j["x"] = e.position().x;
        j["y"] = e.position().y;
        j["w"] = e.size().w;
        j["h"] = e.size().h;
        json_fields fields(j);
        e.describe(fields);
        entities.push_back(std::move(j));
    });
    s["entities"] = std::move(entities);

    if (auto b = ads_.banner())
        s["banner"] = json{{"x", b->x}, {"y", b->y}};
    else
        s["banner"] = nullptr;

    json ads = json::array();
    for (const auto& call : ads_.calls()) {
        switch (call.op) {
        case engine::ad_call::kind::init:
            ads.push_back(json{{"op", "init"}, {"id", call.text}});
            break;
        case engine::ad_call::kind::add:
            ads.push_back(json{{"op", "add"}, {"unit", call.text}, {"size", call.size}, {"x", call.x}, {"y", call.y}});
            break;
        case engine::ad_call::kind::move:
            ads.push_back(json{{"op", "move"}, {"x", call.x}, {"y", call.y}});
            break;
        }
    }
    s["ads"] = std::move(ads);

    json table = json::array();
    for (const auto& e : scores_.entries())
        table.push_back(json{{"name", e.name}, {"score", e.score}});
    s["highscores"] = std::move(table);

    json draw = json::array();
    for (const auto& d : rt.drawing().commands()) {
        json j;
        j["pass"] = d.pass == engine::draw_pass::draw ? "draw" : "overlay";
        switch (d.op) {
        case engine::draw_op::text:
            j["op"] = "text";
            j["x"] = d.at.x;
            j["y"] = d.at.y;
            j["text"] = engine::shown_text(d);
            j["font"] = d.font;
            j["colour"] = colour_json(d.col);
            break;
        case engine::draw_op::image:
            j["op"] = "image";
            j["x"] = d.at.x;
            j["y"] = d.at.y;
            j["image"] = d.image;
            j["opacity"] = d.opacity;
            break;
        case engine::draw_op::table:
            j["op"] = "table";
            j["x"] = d.at.x;
            j["y"] = d.at.y;
            j["rect"] = json::array({d.area.left, d.area.top, d.area.right, d.area.bottom});
            j["font"] = d.font;
            j["colour"] = colour_json(d.col);
            break;
        }
        draw.push_back(std::move(j));
    }
    s["draw"] = std::move(draw);
    return s.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace factquiz::sim
