#pragma once
// CarController: the cart at the surface. Every piece that enters it is sold at once for its ore's price
// and credited to the money wallet. A full cart stops the conveyor and drives off to the left; at x = -10
// it is placed at x = +10, empty, and drives back to its loading spot at x = -0.5, where the conveyor runs
// again: a trip of about 20 s. Its capacity grows with the "Car" upgrade. One per level, reachable
// through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class CarController : public engine::Component {
public:
    static inline CarController* Instance = nullptr;
    // Raised by every sale with the piece's tag and the money it brought (the "+$N" text and the pacing
    // report listen).
    static inline engine::Event<const std::string&, int> OnSold;

    // Set in the scene.
    engine::Ref<engine::GameObject> wheel1;
    engine::Ref<engine::GameObject> wheel2;
    engine::Ref<engine::GameObject> wheel3;
    engine::Ref<engine::GameObject> carBase; // the body, bobbed while driving
    engine::Ref<engine::Text> valueOreText;
    engine::Ref<engine::Text> progressLoadTruckText;
    engine::Ref<engine::Image> carOnWayIcon; // filled while the cart is away

    int countOre = 0;    // pieces loaded since the cart last left
    int maxCountOre = 0; // capacity
    bool moveCar = false;
    bool isCarFinish = false; // wrapped round to the right and on the way back
    float speedCar = 1.0f;
    std::vector<int> listMaxCountOre;
    std::map<std::string, int> priceList;
    engine::Ref<engine::GameObject> m_Camera; // the main camera, for the sounds' distance

    static constexpr float kLoadingSpotX = -0.5f;

    // Capacity for "Car" level val; the drill shop calls it after a purchase.
    void UpdateCountMaxOre(int val);
    void Sale(const std::string& tag, engine::GameObject* obj);
    void FinishCar();
    void StartWheel();
    void UpdateUITextOreCount();

    // The game's balance: capacity by "Car" level, and the price of a piece by its ore tag.
    static std::vector<int> MaxCountOreTable();
    static std::map<std::string, int> PriceTable();
    static constexpr int kUnknownPrice = 5;
    static constexpr int kCapacityOutsideTable = 50;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    // The capacity for a "Car" level: its entry in the table, or the fallback outside it.
    int CapacityFor(int level) const;
    // From the cart to the camera in the x-y plane (infinite without a camera): the sounds fade with it.
    float CameraDistance() const;
};

} // namespace game
