// The automatic player's reading of the field.
#include "app/bot/FieldChoice.h"

#include <algorithm>
#include <cmath>

namespace app::bot {

namespace {
// How far past the hose's reach a cell's centre may lie and still be dug (the drill's head reaches it).
constexpr float kReachMargin = 0.3f;
} // namespace

bool Diggable(const std::string& tile) {
    return !tile.empty() && tile != "None" && tile.rfind("Big", 0) != 0;
}

bool Pays(const std::string& tile) {
    return Diggable(tile) && tile != "Dirt" && tile != "Stone";
}

std::optional<Choice> ChooseCell(const engine::ScreenSnapshot& screen, engine::Vector2 drill,
                                 std::optional<Reach> reach, const std::vector<engine::Vector2>& givenUp,
                                 bool climbs) {
    std::optional<Choice> best;
    float bestScore = 0.0f;
    for (const engine::ScreenCell& cell : screen.cells) {
        if (!Diggable(cell.tile)) continue;
        const engine::Vector2 centre = screen.view.CanvasToWorld(cell.rect.center());
        if (reach && glm::length(centre - reach->anchor) > reach->radius + kReachMargin) continue;
        if (std::any_of(givenUp.begin(), givenUp.end(),
                        [&](engine::Vector2 g) { return glm::length(g - centre) < 0.3f; }))
            continue;
        // The nearest, lower cells a little nearer (0.4 of their depth), paying ores three cells nearer;
        // cells well above the drill last (unless it climbs, or the hose holds it and only they are left).
        const float above = centre.y - drill.y;
        float score = glm::length(centre - drill) + 0.4f * above;
        if (above > 1.5f && !reach && !climbs) score += 10.0f;
        if (reach) {
            // Held by the hose: sweep the rows it reaches side to side, the deepest first, rather than
            // climb back and forth to single cells.
            const engine::Vector2 d = centre - drill;
            score = std::abs(d.x) + 2.0f * std::abs(d.y);
        }
        if (Pays(cell.tile)) score -= 3.0f;
        if (!best || score < bestScore) {
            best = Choice{centre, cell.column, cell.row, cell.tile};
            bestScore = score;
        }
    }
    return best;
}

bool CellStillThere(const engine::ScreenSnapshot& screen, engine::Vector2 world) {
    const engine::Vector2 at = screen.view.WorldToCanvas(world);
    for (const engine::ScreenCell& cell : screen.cells)
        if (cell.rect.Contains(at)) return Diggable(cell.tile);
    return false;
}

bool CellOnView(const engine::ScreenSnapshot& screen, engine::Vector2 world) {
    const engine::Vector2 at = screen.view.WorldToCanvas(world);
    for (const engine::ScreenCell& cell : screen.cells)
        if (cell.rect.Contains(at)) return true;
    return false;
}

void FieldMemory::See(const engine::ScreenSnapshot& screen) {
    for (const engine::ScreenCell& cell : screen.cells) {
        Seen& seen = cells_[{cell.column, cell.row}];
        seen.world = screen.view.CanvasToWorld(cell.rect.center());
        seen.column = cell.column;
        seen.row = cell.row;
        if (seen.tile != cell.tile) seen.tile = cell.tile;
    }
}

std::optional<Choice> FieldMemory::Choose(engine::Vector2 drill, std::optional<Reach> reach,
                                          const std::vector<engine::Vector2>& givenUp) const {
    std::optional<Choice> best;
    float bestScore = 0.0f;
    for (const auto& [key, seen] : cells_) {
        if (!Diggable(seen.tile)) continue;
        if (reach && glm::length(seen.world - reach->anchor) > reach->radius + kReachMargin) continue;
        const engine::Vector2 d = seen.world - drill;
        // Row by row from the top: the cells below the drill count three times their depth further.
        const float score = std::abs(d.x) + std::abs(d.y) + 3.0f * std::max(0.0f, -d.y - 0.5f);
        if (best && score >= bestScore) continue;
        const engine::Vector2 at = seen.world;
        if (std::any_of(givenUp.begin(), givenUp.end(),
                        [at](engine::Vector2 g) { return glm::length(g - at) < 0.3f; }))
            continue;
        best = Choice{seen.world, seen.column, seen.row, seen.tile};
        bestScore = score;
    }
    return best;
}

std::vector<engine::Vector2> FieldMemory::Near(engine::Vector2 world, float radius) const {
    std::vector<engine::Vector2> out;
    for (const auto& [key, seen] : cells_)
        if (Diggable(seen.tile) && glm::length(seen.world - world) <= radius) out.push_back(seen.world);
    return out;
}

bool GroundBelow(const engine::ScreenSnapshot& screen, engine::Vector2 drill, float depth) {
    for (const engine::ScreenCell& cell : screen.cells) {
        if (cell.tile.empty()) continue;
        const engine::Vector2 centre = screen.view.CanvasToWorld(cell.rect.center());
        if (std::abs(centre.x - drill.x) <= 0.5f && centre.y < drill.y && centre.y > drill.y - depth) return true;
    }
    return false;
}

bool IsPiece(const engine::ScreenSprite& sprite) {
    return sprite.sprite.rfind("ore_", 0) == 0;
}

namespace {
int Count(const engine::ScreenSnapshot& screen, engine::Vector2 drill, float reach, float lowerBy) {
    if (screen.cells.empty()) return 0;
    float groundTop = -1e30f;
    for (const engine::ScreenCell& cell : screen.cells)
        groundTop = std::max(groundTop, cell.rect.yMax());
    int count = 0;
    for (const engine::ScreenSprite& s : screen.sprites) {
        if (!IsPiece(s) || s.center.y >= groundTop) continue;
        const engine::Vector2 w = screen.view.CanvasToWorld(s.center);
        if (glm::length(w - drill) <= reach && w.y < drill.y - lowerBy) ++count;
    }
    return count;
}
} // namespace

int CountPieces(const engine::ScreenSnapshot& screen, engine::Vector2 drill, float reach) {
    return Count(screen, drill, reach, -1e30f);
}

int CountPiecesUnder(const engine::ScreenSnapshot& screen, engine::Vector2 drill, float reach) {
    return Count(screen, drill, reach, 1.0f);
}

} // namespace app::bot
