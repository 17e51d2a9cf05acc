#pragma once
// MineStone: counts the pieces that reach it, by ore kind, and removes them; every fourth piece of a
// kind adds one piece of that kind to the city's ore stock. The counts live for the visit only. One per
// level, reachable through Instance while it lives.

#include "engine/core/Component.h"

#include <map>
#include <optional>
#include <string>

namespace engine {
class Collider2D;
}

namespace game {

class MineStone : public engine::Component {
public:
    static inline MineStone* Instance = nullptr;

    std::map<std::string, int> listCountOre;

    // Counts one piece of the kind `tagOre`; returns the ore kind's number when this piece completes a
    // stack of four that goes to the city (a tag that names no ore kind yields nothing).
    std::optional<int> CheckIsFullStack(const std::string& tagOre);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace game
