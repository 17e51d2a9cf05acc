#pragma once
// What the automatic player makes of the field on screen: which cell to dig towards, whether a cell is
// still there, and the ore pieces lying in the ground. Plain functions of a screen snapshot.

#include "engine/core/Math.h"
#include "engine/ui/ScreenReader.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app::bot {

struct Choice {
    engine::Vector2 world; // the cell's centre
    int column = 0;
    int row = 0;
    std::string tile;
};

// How far the hose lets the drill go: a circle round the point it hangs from.
struct Reach {
    engine::Vector2 anchor;
    float radius = 0.0f;
};

// Whether a cell of this tile can be dug by the drill: not empty, not rock that nothing digs ("None"), not
// a big tile (the jackhammer's).
bool Diggable(const std::string& tile);
// Whether a tile pays more than plain ground (anything diggable but Dirt and Stone).
bool Pays(const std::string& tile);

// The cell to dig towards from the drill at `drill` (world units): the nearest diggable one, each cell
// lower down counting as 0.4 of its depth nearer, so the drill digs down and takes what it passes, the
// paying ores three cells nearer, and cells more than 1.5 above the drill ten further unless `climbs` (a
// drill that has not been seen climbing is not sent up).
// With a `reach` (as far as the hose let the drill go) cells whose centre lies more than half a cell
// outside it are passed over, and those above count as near as any, as nothing else is left. Cells
// within 0.3 of one in `givenUp` are passed over. Nullopt when none is on view.
std::optional<Choice> ChooseCell(const engine::ScreenSnapshot& screen, engine::Vector2 drill,
                                 std::optional<Reach> reach, const std::vector<engine::Vector2>& givenUp,
                                 bool climbs = false);

// Whether the cell holding the world point is on screen and still holds a diggable tile.
bool CellStillThere(const engine::ScreenSnapshot& screen, engine::Vector2 world);

// Whether the cell holding the world point is on screen (dug or not).
bool CellOnView(const engine::ScreenSnapshot& screen, engine::Vector2 world);

// The cells seen so far, as last seen: what a player remembers of the field above and below the view.
class FieldMemory {
public:
    // Takes in the cells on view.
    void See(const engine::ScreenSnapshot& screen);
    // The remembered diggable cell to dig next, on view or not: within `reach` when there is one, and then
    // the nearest in rows (a row's cells before those above or below: the drill sweeps the rows the hose
    // reaches), else simply the nearest; not within 0.3 of one in `givenUp`. Nullopt when none.
    std::optional<Choice> Choose(engine::Vector2 drill, std::optional<Reach> reach,
                                 const std::vector<engine::Vector2>& givenUp) const;

    // The centres of the remembered diggable cells within `radius` of `world`.
    std::vector<engine::Vector2> Near(engine::Vector2 world, float radius) const;

private:
    struct Seen {
        engine::Vector2 world;
        int column = 0;
        int row = 0;
        std::string tile;
    };
    std::map<std::pair<int, int>, Seen> cells_;
};

// Whether a cell that is not dug (ground or rock) lies on view straight below `drill`, within `depth` world
// units of it: what a heavy tool would come to rest on.
bool GroundBelow(const engine::ScreenSnapshot& screen, engine::Vector2 drill, float depth);

// An ore piece's picture.
bool IsPiece(const engine::ScreenSprite& sprite);
// The ore pieces on view within `reach` world units of `drill` that lie in the ground (below the top of the
// highest cell on view), not those on the surface's conveyor and cart.
int CountPieces(const engine::ScreenSnapshot& screen, engine::Vector2 drill, float reach);
// Those of them that lie more than a cell lower than the drill: what a tool sinking down an open shaft
// comes to.
int CountPiecesUnder(const engine::ScreenSnapshot& screen, engine::Vector2 drill, float reach);

} // namespace app::bot
