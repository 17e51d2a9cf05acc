#pragma once
// BrenmoorComponent: the base of every service component. It keeps a static reference to the hub and
// registers itself there when it is created (the hub must have woken first: put BrenmoorManager before
// the services on the hub's object). A service derives from BrenmoorService, naming the hub's member it
// fills while it lives:
//     class MmpManager : public BrenmoorService<MmpManager, &BrenmoorManager::mmpManager> { ... };

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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

template <class Self, Self* BrenmoorManager::*Slot>
class BrenmoorService : public BrenmoorComponent {
protected:
    void Register(BrenmoorManager& manager) override { manager.*Slot = static_cast<Self*>(this); }
    // A service that overrides this calls it last.
    void OnDestroy() override {
        if (hub) engine::ClearInstance(hub->*Slot, static_cast<Self*>(this));
    }
};

} // namespace game
