// Component look-ups by type: GetComponent and friends remember each most-derived type's cast, and must
// answer exactly as dynamic_cast does, also for a class whose Component part does not sit at its start,
// and for more types than the remembered table has room for.
#include "support/EngineFixture.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"

#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace {

class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};
class Lamp : public Component {};

// Its Shape (and so its Component) part lies after another polymorphic base.
struct Label {
    virtual ~Label() = default;
    int number = 7;
};
class LabelledShape : public Label, public Shape {};

template <int N>
class Numbered : public Shape {};

class ComponentCasts : public testing_support::EngineFixture {};

TEST_F(ComponentCasts, GetComponentFindsBasesSubclassesAndMixedInClassesAlike) {
    LoadScene(0, "test", [](Scene&) {});
    GameObject* a = GameObject::Create("a");
    Lamp* lamp = a->AddComponent<Lamp>();
    LabelledShape* labelled = a->AddComponent<LabelledShape>();
    Round* round = a->AddComponent<Round>();
    GameObject* b = GameObject::Create("b");
    Square* square = b->AddComponent<Square>();

    // Asked twice: the second answer comes from what the first remembered.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(a->GetComponent<Lamp>(), lamp);
        EXPECT_EQ(a->GetComponent<Shape>(), static_cast<Shape*>(labelled));
        EXPECT_EQ(a->GetComponent<LabelledShape>(), labelled);
        EXPECT_EQ(a->GetComponent<LabelledShape>()->number, 7);
        EXPECT_EQ(a->GetComponent<Round>(), round);
        EXPECT_EQ(a->GetComponent<Square>(), nullptr);
        EXPECT_THAT(a->GetComponents<Shape>(), ElementsAre(static_cast<Shape*>(labelled), round));
        EXPECT_EQ(b->GetComponent<Shape>(), square);
        EXPECT_EQ(b->GetComponent<Round>(), nullptr);
        EXPECT_EQ(b->GetComponent<Lamp>(), nullptr);
        const Component* constLamp = lamp;
        EXPECT_EQ(ComponentCast<Lamp>(constLamp), lamp);
        EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(lamp)), nullptr);
        EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
    }
}

template <int... N>
std::vector<std::unique_ptr<Component>> MakeNumbered(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Component>> out;
    (out.push_back(std::make_unique<Numbered<N>>()), ...);
    return out;
}

template <int... N>
std::array<bool, sizeof...(N)> Matches(Component* c, std::integer_sequence<int, N...>) {
    return {(ComponentCast<Numbered<N>>(c) == dynamic_cast<Numbered<N>*>(c))...};
}

TEST_F(ComponentCasts, ManyTypesSharingTheTableStillGetTheirOwnAnswers) {
    // More types than the table has slots: some must share one, in every order of asking.
    constexpr auto kTypes = std::make_integer_sequence<int, 150>{};
    std::vector<std::unique_ptr<Component>> all = MakeNumbered(kTypes);
    all.push_back(std::make_unique<LabelledShape>());
    all.push_back(std::make_unique<Lamp>());
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < all.size(); ++i) {
            Component* c = all[round == 1 ? all.size() - 1 - i : i].get();
            for (bool same : Matches(c, kTypes))
                ASSERT_TRUE(same) << "object " << i << ", round " << round;
            ASSERT_EQ(ComponentCast<Shape>(c), dynamic_cast<Shape*>(c));
            ASSERT_EQ(ComponentCast<LabelledShape>(c), dynamic_cast<LabelledShape*>(c));
            ASSERT_EQ(ComponentCast<Lamp>(c), dynamic_cast<Lamp*>(c));
        }
    }
}

} // namespace
