#pragma once
// BrenmoorComponent: the base of every service component. It keeps a static reference to the hub and
// registers itself there when it is created (the hub must have woken first: put BrenmoorManager before
// the services on the hub's object).

#include "engine/core/Component.h"
#include "game/services/BrenmoorManager.h"

namespace game {

class BrenmoorComponent : public engine::Component {
public:
    static inline BrenmoorManager* hub = nullptr;

protected:
    void Awake() override {
        hub = BrenmoorManager::instance;
        if (hub) Register(*hub);
    }
    virtual void Register(BrenmoorManager& manager) = 0;
};

} // namespace game
