// The city scene: empty until the city area is built; the mine loads it on top of itself then.
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"

namespace content {

void BuildCityScene() {
    engine::GameObject::Create("City");
}

} // namespace content
