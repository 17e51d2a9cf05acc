#pragma once
// ShelfCursor: the next free place of a station's pile or shelf. x is the place (0 to places - 1), y the
// row or layer (0 to lastRow). Placing advances along a row and then up to the next one; once on the last
// row it cycles through that row's places, on top of what lies there. Taking steps back the same way and
// stops at (0, 0).

namespace game {

struct ShelfCursor {
    int x = 0;
    int y = 0;

    void Advance(int places, int lastRow) {
        if (x >= places - 1) {
            x = 0;
            if (y < lastRow) ++y;
        } else {
            ++x;
        }
    }

    void StepBack(int places) {
        if (x <= 0) {
            if (y <= 0) return;
            x = places - 1;
            --y;
        } else {
            --x;
        }
    }

    friend bool operator==(const ShelfCursor&, const ShelfCursor&) = default;
};

} // namespace game
