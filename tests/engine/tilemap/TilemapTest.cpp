// The tile grid: placement of cells in the world, bounds, batches and their announcements, tints.
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tilemap/Tilemap.h"

#include <gtest/gtest.h>

namespace {

using engine::BoundsInt;
using engine::Color;
using engine::TilePtr;
using engine::Vector3;
using engine::Vector3Int;

TilePtr MakeTile(const std::string& name, Color color = Color::White()) {
    auto tile = std::make_shared<engine::TileBase>();
    tile->name = name;
    tile->color = color;
    return tile;
}

class TilemapTest : public testing_support::EngineFixture {
protected:
    TilemapTest() {
        auto* level = engine::GameObject::Create("Level");
        auto* grid = engine::GameObject::Create("Grid", level->transform());
        // As the levels place it: column 0 centred on x = 0.
        grid->transform()->SetLocalPosition({-0.5f, 0.0f, 0.0f});
        map = grid->AddComponent<engine::Tilemap>();
        map->tilesChanged.AddListener(
            [this](const std::vector<Vector3Int>& cells) { batches.push_back(cells); });
    }
    engine::Tilemap* map = nullptr;
    std::vector<std::vector<Vector3Int>> batches;
};

TEST_F(TilemapTest, CellsSitWhereTheLevelsExpectThem) {
    struct Case {
        Vector3Int cell;
        Vector3 corner;
        Vector3 centre;
    };
    const Case cases[] = {
        {{0, -1, 0}, {-0.5f, -1.0f, 0}, {0.0f, -0.5f, 0}},      // top of the shaft column
        {{3, -12, 0}, {2.5f, -12.0f, 0}, {3.0f, -11.5f, 0}},    // the saved example cell
        {{-4, -30, 0}, {-4.5f, -30.0f, 0}, {-4.0f, -29.5f, 0}}, // left of the shaft
        {{0, 1, 0}, {-0.5f, 1.0f, 0}, {0.0f, 1.5f, 0}},         // above the surface: the drill's start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell.x << "," << c.cell.y);
        const Vector3 corner = map->CellToWorld(c.cell);
        const Vector3 centre = map->GetCellCenterWorld(c.cell);
        EXPECT_FLOAT_EQ(corner.x, c.corner.x);
        EXPECT_FLOAT_EQ(corner.y, c.corner.y);
        EXPECT_FLOAT_EQ(centre.x, c.centre.x);
        EXPECT_FLOAT_EQ(centre.y, c.centre.y);
        EXPECT_EQ(map->WorldToCell(centre), c.cell);
        EXPECT_EQ(map->WorldToCell(corner), c.cell); // the lower-left corner belongs to the cell
    }
}

TEST_F(TilemapTest, WorldToCellFloorsAtCellEdges) {
    struct Case {
        Vector3 world;
        Vector3Int cell;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 0}, {0, 1, 0}},     // the drill's start
        {{0.49f, -0.01f, 0}, {0, -1, 0}}, // just inside the top cell of the shaft
        {{0.5f, -0.01f, 0}, {1, -1, 0}},  // the edge between columns 0 and 1 belongs to 1
        {{-0.5f, -0.01f, 0}, {0, -1, 0}}, // and the left edge of column 0 to 0
        {{-0.51f, -2.0f, 0}, {-1, -2, 0}}, {{2.9f, -11.2f, 5.0f}, {3, -12, 0}}, // depth plays no part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y);
        EXPECT_EQ(map->WorldToCell(c.world), c.cell);
    }
}

TEST_F(TilemapTest, PlacementFollowsTheObject) {
    map->transform()->parent()->SetPosition({10.0f, 5.0f, 0.0f});
    EXPECT_EQ(map->WorldToCell({10.0f, 4.5f, 0.0f}), (Vector3Int{0, -1, 0}));
    EXPECT_FLOAT_EQ(map->GetCellCenterWorld({2, 0, 0}).x, 12.0f);
}

TEST_F(TilemapTest, BoundsCoverExactlyTheCellsHoldingTiles) {
    EXPECT_TRUE(map->cellBounds().empty());
    TilePtr dirt = MakeTile("dirt");
    map->SetTile({-3, -1, 0}, dirt);
    map->SetTile({4, -20, 0}, dirt);
    map->SetTile({0, -7, 0}, dirt);
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-3, -20, 0}, {8, 20, 1}}));
    EXPECT_EQ(map->tileCount(), 3);

    map->SetTile({4, -20, 0}, nullptr); // the far corner goes: the box shrinks
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-3, -7, 0}, {4, 7, 1}}));
    map->ClearAllTiles();
    EXPECT_TRUE(map->cellBounds().empty());
    EXPECT_EQ(map->tileCount(), 0);
}

TEST_F(TilemapTest, GrowingInAnyDirectionKeepsEveryCell) {
    TilePtr a = MakeTile("a"), b = MakeTile("b");
    std::vector<Vector3Int> cells;
    for (int i = 0; i < 60; ++i) {
        // Spiral outwards: left, down, right and up of everything set so far.
        cells.push_back({(i % 2 ? 1 : -1) * i, (i % 3 ? -1 : 1) * i * 2, 0});
        map->SetTile(cells.back(), i % 2 ? a : b);
    }
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(map->GetTile(cells[static_cast<size_t>(i)]), (i % 2 ? a : b).get()) << i;
    EXPECT_EQ(map->tileCount(), 60);
    EXPECT_EQ(map->GetTile({1000, 1000, 0}), nullptr);
    EXPECT_EQ(map->GetTile({0, 0, 1}), nullptr); // another layer is empty
}

TEST_F(TilemapTest, ABatchIsAnnouncedOnceWithTheCellsThatChanged) {
    TilePtr dirt = MakeTile("dirt"), gold = MakeTile("gold");
    const std::vector<Vector3Int> cells = {{0, -1, 0}, {1, -1, 0}, {2, -1, 0}};
    const std::vector<TilePtr> tiles = {dirt, dirt, gold};
    map->SetTiles(cells, tiles);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], cells);

    // Setting the same tiles again changes nothing and announces nothing.
    map->SetTiles(cells, tiles);
    EXPECT_EQ(batches.size(), 1u);

    // Clearing two cells, one of them never set: one announcement with the one real change.
    const std::vector<Vector3Int> clear = {{1, -1, 0}, {7, -9, 0}};
    map->ClearTiles(clear);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1], (std::vector<Vector3Int>{{1, -1, 0}}));
    EXPECT_FALSE(map->HasTile({1, -1, 0}));
    EXPECT_EQ(map->GetTile({2, -1, 0}), gold.get());
}

TEST_F(TilemapTest, MismatchedBatchChangesNothing) {
    const std::vector<Vector3Int> cells = {{0, -1, 0}, {1, -1, 0}};
    const std::vector<TilePtr> tiles = {MakeTile("dirt")};
    map->SetTiles(cells, tiles);
    EXPECT_EQ(map->tileCount(), 0);
    EXPECT_TRUE(batches.empty());
    EXPECT_TRUE(Logged("warning: Tilemap.SetTiles: 2 cells but 1 tiles"));
}

TEST_F(TilemapTest, TintsBelongToTheCellUntilItsTileIsReplaced) {
    TilePtr dirt = MakeTile("dirt", {0.9f, 0.8f, 0.7f, 1.0f}), stone = MakeTile("stone");
    map->SetTile({0, -1, 0}, dirt);
    EXPECT_EQ(map->GetColor({0, -1, 0}), dirt->color); // a new tile brings its own tint

    const uint64_t before = map->version();
    map->SetColor({0, -1, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(map->GetColor({0, -1, 0}), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_GT(map->version(), before);

    map->SetTile({0, -1, 0}, stone);
    EXPECT_EQ(map->GetColor({0, -1, 0}), Color::White());

    // An empty cell has no tint to keep.
    map->SetColor({5, -5, 0}, Color::Black());
    EXPECT_EQ(map->GetColor({5, -5, 0}), Color::White());
}

TEST_F(TilemapTest, BlockReadsGoColumnFirstThenRow) {
    TilePtr a = MakeTile("a"), b = MakeTile("b");
    map->SetTile({0, -2, 0}, a);
    map->SetTile({1, -1, 0}, b);
    const auto block = map->GetTilesBlock({{0, -2, 0}, {2, 2, 1}});
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(block[0], a.get()); // (0, -2)
    EXPECT_EQ(block[1], nullptr); // (1, -2)
    EXPECT_EQ(block[2], nullptr); // (0, -1)
    EXPECT_EQ(block[3], b.get()); // (1, -1)

    std::vector<Vector3Int> visited;
    map->ForEachTile([&](const Vector3Int& cell, const engine::TileBase&) { visited.push_back(cell); });
    EXPECT_EQ(visited, (std::vector<Vector3Int>{{0, -2, 0}, {1, -1, 0}}));
}

TEST_F(TilemapTest, TypedReadsTellTileKindsApart) {
    struct Special : engine::TileBase {
        int power = 7;
    };
    auto special = std::make_shared<Special>();
    map->SetTile({0, -1, 0}, special);
    map->SetTile({1, -1, 0}, MakeTile("plain"));
    ASSERT_NE(map->GetTile<Special>({0, -1, 0}), nullptr);
    EXPECT_EQ(map->GetTile<Special>({0, -1, 0})->power, 7);
    EXPECT_EQ(map->GetTile<Special>({1, -1, 0}), nullptr);
    EXPECT_EQ(map->GetTile<Special>({2, -1, 0}), nullptr);
}

} // namespace
