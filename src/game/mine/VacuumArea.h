#pragma once
// VacuumArea: the suction zone round the vacuum's nozzle (a trigger). Pieces inside it are on the layer
// of sucked pieces, which passes the drill; leaving it they are free pieces again. The tile field, which
// is "Untagged", is never moved.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace game {

class VacuumArea : public engine::Component {
protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // A zone that is put away hears no more exits: the pieces still inside become free pieces again.
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::GameObject>> inside_;
};

} // namespace game
