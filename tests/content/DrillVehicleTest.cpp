// The drill vehicle's colliders fit its pictures: a shovel slot and the jackhammer's bit take the
// outlines their sprites give, and keep the shapes the art is painted to when a picture has none.
#include "support/EngineFixture.h"

#include "content/prefabs/DrillVehicle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

class DrillVehicleTest : public testing_support::EngineFixture {
protected:
    ~DrillVehicleTest() override { engine::SpriteLibrary::Clear(); }

    // The collider points of the first shovel slot and of the bit, of a vehicle built in a fresh scene.
    std::pair<std::vector<Vector2>, std::vector<Vector2>> Build() {
        std::pair<std::vector<Vector2>, std::vector<Vector2>> points;
        LoadScene(0, "vehicle", [&](engine::Scene&) {
            content::DrillVehicle v = content::MakeDrillVehicle({0, 1, 0});
            points.first = v.shovelSlots[0]->GetComponent<engine::PolygonCollider2D>()->points();
            points.second = v.stick->GetComponent<engine::PolygonCollider2D>()->points();
        });
        return points;
    }
};

void AddOutlined(const std::string& name, std::vector<Vector2> outline) {
    engine::Sprite s;
    s.pixels = engine::Bitmap(8, 8, engine::Rgba{255, 255, 255, 255});
    s.outline = std::move(outline);
    engine::SpriteLibrary::Add(name, std::move(s));
}

TEST_F(DrillVehicleTest, CollidersTakeTheirSpritesOutlinesOrTheShapesThePicturesArePaintedTo) {
    engine::SpriteLibrary::Clear();
    auto [shovel, bit] = Build();
    EXPECT_EQ(shovel, content::ShovelOutline());
    EXPECT_EQ(bit, content::JackhammerBitOutline());

    const std::vector<Vector2> blade{{-0.1f, -0.2f}, {0.1f, -0.2f}, {0.0f, -0.45f}};
    const std::vector<Vector2> point{{-0.1f, 0.1f}, {0.1f, 0.1f}, {0.0f, -0.2f}};
    AddOutlined("shovel_1", blade);
    AddOutlined("jackhammer_bit", point);
    std::tie(shovel, bit) = Build();
    EXPECT_EQ(shovel, blade);
    EXPECT_EQ(bit, point);
}

} // namespace
