#pragma once
// The cells of a w x h grid (column x, row y, row 0 at the top) that `diggable` names and that no walk
// from the shaft's top cell, the middle column of row 0, reaches by side-by-side steps through cells that
// `open` lets through: cells that unbreakable rock shuts in. The generator checks its levels with it, and
// the tests the shipped maps.

#include <cstddef>
#include <utility>
#include <vector>

namespace levelgen {

template <class Open, class Diggable>
int SealedCells(int w, int h, Open open, Diggable diggable) {
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    std::vector<std::pair<int, int>> todo;
    const int shaft = (w - 1) / 2;
    if (open(shaft, 0)) {
        todo.push_back({shaft, 0});
        seen[size_t(shaft)] = 1;
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        const std::pair<int, int> next[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            char& mark = seen[size_t(ny) * size_t(w) + size_t(nx)];
            if (mark || !open(nx, ny)) continue;
            mark = 1;
            todo.push_back({nx, ny});
        }
    }
    int sealed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sealed += diggable(x, y) && !seen[size_t(y) * size_t(w) + size_t(x)];
    return sealed;
}

} // namespace levelgen
