#pragma once
// Shared by the tween tests: a headless engine with an empty scene loaded, a component with plain values
// for the generic tweens to drive, and a per-frame sampler.

#include "support/EngineFixture.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <ostream>
#include <vector>

namespace glm {
// Readable vectors in failure messages.
template <length_t L, typename T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
    *os << "(";
    for (length_t i = 0; i < L; ++i)
        *os << (i ? ", " : "") << v[i];
    *os << ")";
}
} // namespace glm

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace engine

namespace tween_testing {

// Values that a sprite, an image or a RectTransform would own, for TweenColor / TweenVector2 / TweenFloat.
class Probe : public engine::Component {
public:
    engine::Color color = engine::Color::White();
    engine::Vector2 anchored{0.0f};
    engine::Vector3 offset{0.0f};
    float value = 0.0f;
};

class TweenTest : public testing_support::EngineFixture {
protected:
    TweenTest() {
        LoadScene(0, "tweens", [](engine::Scene&) {});
    }

    engine::Transform* Make(const char* name, engine::Vector3 position = engine::Vector3(0.0f),
                            engine::Transform* parent = nullptr) {
        engine::Transform* t = engine::GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(position);
        return t;
    }

    // Runs `frames` frames and reads a value after each; element k is the value after frame k + 1.
    template <class F>
    auto Sample(int frames, F read) {
        std::vector<decltype(read())> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(read());
        }
        return out;
    }

    int ActiveTweens() { return engine().GetSystem<engine::TweenSystem>().activeCount(); }
};

} // namespace tween_testing
