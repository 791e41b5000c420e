// The compact JSON state writer: the browser's views of the game and factquiz-look.
#include "face/face.hpp"

#include <cmath>

namespace factquiz::face {

void json_writer::key(std::string_view k)
{
    if (!first_)
        out_ += ',';
    first_ = false;
    if (!k.empty()) {
        string(k);
        out_ += ':';
    }
}

void json_writer::open(std::string_view k, char bracket)
{
    key(k);
    out_ += bracket;
    first_ = true;
}

void json_writer::close(char bracket)
{
    out_ += bracket;
    first_ = false;
}

void json_writer::string(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out_ += '"';
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += ch;
        } else if (c < 0x20) {
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 15];
        } else {
            out_ += ch;
        }
    }
    out_ += '"';
}

void json_writer::text(std::string_view k, std::string_view value)
{
    key(k);
    string(value);
}

void json_writer::integer(std::string_view k, long long number)
{
    key(k);
    out_ += std::to_string(number);
}

void json_writer::real(std::string_view k, double number)
{
    // Thousandths by hand: the floating-point formatting of the standard library would
    // add its tables to the download for the sake of one opacity field.
    long long thousandths = std::llround(number * 1000.0);
    key(k);
    if (thousandths < 0) {
        out_ += '-';
        thousandths = -thousandths;
    }
    out_ += std::to_string(thousandths / 1000);
    // A real keeps its point even when whole ("1.0"), so a reader sees it is no count.
    std::string digits = std::to_string(thousandths % 1000 + 1000).substr(1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    out_ += '.';
    out_ += digits;
}

void json_writer::flag(std::string_view k, bool value)
{
    key(k);
    out_ += value ? "true" : "false";
}

void json_writer::null(std::string_view k)
{
    key(k);
    out_ += "null";
}

} // namespace factquiz::face
