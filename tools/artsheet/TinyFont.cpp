// The label font: each glyph is five rows of three pixels, lower case drawn as capitals.
#include "TinyFont.h"

#include <cctype>

namespace artsheet {

namespace {

// Rows top to bottom, '#' set.
const char* Glyph(char c) {
    // Each string must hold exactly 15 characters, because DrawText indexes up to 4 * 3 + 2 = 14
    // without checking the length. The cast matters where char is signed: toupper is undefined for
    // negative values other than EOF, which bytes above 127 would become.
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'A':
        // Split in threes this reads .#. / #.# / ### / #.# / #.#, the rows of the A.
        return ".#.#.#####.##.#";
    case 'B':
        return "##.#.###.#.###.";
    case 'C':
        return ".###..#..#...##";
    case 'D':
        return "##.#.##.##.###.";
    case 'E':
        return "####..##.#..###";
    case 'F':
        return "####..##.#..#..";
    case 'G':
        return ".###..#.##.#.##";
    case 'H':
        return "#.##.#####.##.#";
    case 'I':
        return "###.#..#..#.###";
    case 'J':
        return "..#..#..##.#.#.";
    case 'K':
        return "#.##.###.#.##.#";
    case 'L':
        return "#..#..#..#..###";
    case 'M':
        return "#.########.##.#";
    case 'N':
        return "##.#.##.##.##.#";
    case 'O':
        return ".#.#.##.##.#.#.";
    case 'P':
        return "##.#.###.#..#..";
    case 'Q':
        return ".#.#.##.###..##";
    case 'R':
        return "##.#.###.#.##.#";
    case 'S':
        return ".###...#...###.";
    case 'T':
        return "###.#..#..#..#.";
    case 'U':
        return "#.##.##.##.####";
    case 'V':
        return "#.##.##.##.#.#.";
    case 'W':
        return "#.##.########.#";
    case 'X':
        return "#.##.#.#.#.##.#";
    case 'Y':
        return "#.##.#.#..#..#.";
    case 'Z':
        return "###..#.#.#..###";
    case '0':
        return "####.##.##.####";
    case '1':
        return ".#.##..#..#.###";
    case '2':
        return "##...#.#.#..###";
    case '3':
        return "##...#.#...###.";
    case '4':
        return "#.##.####..#..#";
    case '5':
        return "####..##...###.";
    case '6':
        return ".###..####.####";
    case '7':
        return "###..#.#..#..#.";
    case '8':
        return "####.#####.####";
    case '9':
        return "####.####..###.";
    case '_':
        return "............###";
    case '.':
        return ".............#.";
    default:
        // A space or a character without a glyph draws nothing but still takes up a full cell, so
        // the text after it keeps its place.
        return "...............";
    }
}

} // namespace

// Only set pixels are written, so the picture behind shows through the gaps. A newline is just
// another blank cell: the text stays on one line.
int DrawText(engine::Bitmap& target, int x, int y, std::string_view text, engine::Rgba color, int scale) {
    int cx = x;
    for (char c : text) {
        const char* g = Glyph(c);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row * 3 + col] == '#')
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            target.Set(cx + col * scale + dx, y + row * scale + dy, color);
        // Three columns and one blank: at scale 2 a character takes 8 pixels, so "BIT_1" takes 40.
        cx += 4 * scale;
    }
    // Includes the blank column after the last character.
    return cx - x;
}

// Must use the same step per character as DrawText, or measured and drawn widths differ. It counts
// bytes, as DrawText does; empty text gives 0.
int TextWidth(std::string_view text, int scale) {
    return static_cast<int>(text.size()) * 4 * scale;
}

} // namespace artsheet
