// factquiz-look [--output FILE]
//
// Prints the game's look as one JSON object: the view, the colours, the font faces and the
// picture table (name, file, size in game units). The tools written in Python (the site's
// writer, the pictures' writer) read it instead of keeping a table of their own.

#include <cstdio>
#include <string>
#include <string_view>

#include "face/face.hpp"

int main(int argc, char** argv)
{
    const char* output = nullptr;
    if (argc == 3 && std::string_view(argv[1]) == "--output") {
        output = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: factquiz-look [--output FILE]\n");
        return 2;
    }
    factquiz::face::json_writer json;
    json.begin_object();
    factquiz::face::write_look(json);
    json.end_object();
    const std::string text = json.str() + "\n";

    FILE* out = output ? std::fopen(output, "wb") : stdout;
    if (!out) {
        std::fprintf(stderr, "factquiz-look: cannot write %s\n", output);
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    const bool closed = output ? std::fclose(out) == 0 : std::fflush(out) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "factquiz-look: cannot write %s\n", output ? output : "the output");
        return 1;
    }
    return 0;
}
