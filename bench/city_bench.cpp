// The city in a busy steady state, on the real game: the mine scene loaded (it loads the city on top of
// itself) and the city view shown, 150 ores on the stock's pile, the refinery's input and output shelves
// full (45 each, a batch always running), the car on its 14 s round to sell 15 ores and loaded again
// each time it is back, and the carrier, its bag filled at the stock (10 ores), walking a circle of 3
// units round the middle of the plot with the stick held over. The shelves, the pile and the car are kept that full between frames.
//
// BM_CityFrameLogic: one headless frame (input, starts, fixed steps with the ground world, updates,
// routines, tweens and delayed calls, late updates), no drawing, in three set-ups: the mine with the city
// on top (what a player in the city pays), the city scene alone (its own share), and the mine alone with
// the city unloaded (so that the difference between the first and this is the city's share beside the
// mine). BM_CityFrameDrawn: one frame of that city drawn at 540 x 960 by SDL's software renderer, with
// the renderer's own counters (milliseconds a frame drawn, and what it drew, as means over the frames).
#include "content/prefabs/ServicesHub.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ground/GroundPhysicsSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "game/city/CameraCityController.h"
#include "game/city/FactoryDiamond.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/PlayerController.h"
#include "game/city/SceneCity.h"
#include "game/city/StockOre.h"
#include "game/city/StockSale.h"
#include "game/foundation/Tags.h"
#include "game/foundation/TypeTile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

using namespace engine;
using game::TypeTile;

enum class Setup : int64_t { MineAndCity = 0, CityAlone = 1, MineAlone = 2 };

constexpr int kPile = 150;
constexpr int kShelf = 45;
constexpr int kOreKinds = 13; // Dirt to BigIron: every kind the stock has a template for
constexpr TypeTile kPrecious[] = {TypeTile::Diamond, TypeTile::RedStone, TypeTile::GreenStone,
                                  TypeTile::PinkDiamond, TypeTile::BlueDiamond};
// The carrier's round: a circle in the open middle of the plot, a unit clear of every station's zone and
// of every solid, so it walks the whole time and its bag stays as it is.
constexpr float kRoundX = 15.5f;
constexpr float kRoundZ = 12.0f;
constexpr float kRoundRadius = 3.0f;

class BusyCity {
public:
    Engine engine;
    game::StockOre* stock = nullptr;
    game::FactoryDiamond* input = nullptr;
    game::FactoryDiamondOutput* output = nullptr;
    game::StockSale* dock = nullptr;
    Joystick* stick = nullptr;
    Transform* carrier = nullptr;
    std::string error; // why the set-up failed; empty when it holds
    int64_t carLoads = 0; // loads of 15 given to the dock since the set-up

    explicit BusyCity(Setup setup) {
        Debug::SetQuiet(true);
        PlayerPrefs::OpenInMemory();
        // A player past both tutorials: nothing leads or stops the carrier.
        PlayerPrefs::SetInt(std::string(game::Tags::Tutorial), 1);
        PlayerPrefs::SetInt(std::string(game::Tags::CityTutorial), 1);
        Screen::SetSize(540, 960);
        content::RegisterGameScenes();
        content::CreateServicesHub();
        if (setup == Setup::CityAlone) {
            SceneManager::LoadSceneAsync(content::kCityScene);
            engine.RunFrames(2);
            if (game::CameraCityController::Instance) game::CameraCityController::Instance->OnEnableCamera();
        } else {
            SceneManager::LoadSceneAsync(content::kMineScene);
            engine.RunFrames(2);
            engine.RunSeconds(1.0);
            if (!SceneManager::GetSceneByBuildIndex(content::kCityScene).isLoaded) {
                error = "the mine did not load the city";
                return;
            }
            if (setup == Setup::MineAlone) {
                SceneManager::UnloadSceneAsync(content::kCityScene);
                engine.RunFrames(2);
                return;
            }
            // The city button, as the player presses it; the view changes half a second later.
            Button* up = FindButtonToTap("btnScrollUpIdle");
            if (!up || !up->Click()) {
                error = "no city button to press";
                return;
            }
            engine.RunSeconds(0.6);
            GameObject* sceneCity = GameObject::Find("SceneCity");
            if (!sceneCity || !sceneCity->GetComponent<game::SceneCity>()->isCityView()) {
                error = "the city view is not shown";
                return;
            }
        }
        stock = game::StockOre::Instance;
        input = game::FactoryDiamond::Instance;
        output = game::FactoryDiamondOutput::Instance;
        if (GameObject* dockObject = GameObject::Find("StockSale")) dock = dockObject->GetComponent<game::StockSale>();
        stick = game::PlayerController::Instance ? game::PlayerController::Instance->joystick : nullptr;
        carrier = game::PlayerController::Instance ? game::PlayerController::Instance->transform() : nullptr;
        if (!stock || !input || !output || !dock || !stick || !carrier) {
            error = "a city station is missing";
            return;
        }
        for (int i = 0; i < kShelf; ++i)
            output->PutOre(game::TypeTileName(kPrecious[static_cast<size_t>(i) % std::size(kPrecious)]));
        KeepBusy();
        for (int i = 0; i < kPile; ++i) stock->AddSpawnOre(i % kOreKinds);
        // The carrier stands in the stock's zone, in front of its platform, until its bag is full, then
        // the pile is topped up again and the carrier starts its round with the full bag on its back.
        stick->SetInput(0.0f, 0.0f);
        carrier->SetPosition({9.0f, 0.0f, 4.4f});
        for (int i = 0; i < 60; ++i) engine.Frame(Engine::kHeadlessFrameStep);
        if (game::PlayerController::Instance->BagCount() != game::PlayerController::Instance->maxStack) {
            error = "the carrier's bag did not fill at the stock";
            return;
        }
        for (int i = 0; stock->oreItems.size() < static_cast<size_t>(kPile); ++i) stock->AddSpawnOre(i % kOreKinds);
        carrier->SetPosition({kRoundX, 0.0f, kRoundZ - kRoundRadius});
        // The ores land, the refinery starts its first batch, the car sells its load and drives off.
        for (int i = 0; i < 120; ++i) Frame();
        if (!dock->isCarWay) error = "the car did not leave with its load";
        else if (stock->oreItems.size() != static_cast<size_t>(kPile)) error = "the pile is not 150 ores";
        else if (output->oreItems.size() != static_cast<size_t>(kShelf)) error = "the output shelf is not full";
        else if (!input->isProcessRefining) error = "the refinery is not refining";
        carLoads = 0;
    }

    bool city() const { return stock != nullptr; }

    // Whether a station has run below its busy fill: the car back empty, the input shelf short.
    bool NeedsRefill() const {
        return city() && ((!dock->isCarWay && dock->carLoadOres.empty()) ||
                          input->oreItems.size() + input->loadOres.size() < static_cast<size_t>(kShelf));
    }

    // Fills what ran short, with ores made on the pile and taken off its top, as a carrier takes them
    // (so the pile stays as it was): precious ones to the refinery's input, a mixed load of 15 to the
    // dock (whose fifteenth landing sells it and sends the car off again).
    void KeepBusy() {
        if (!city()) return;
        for (int n = 0; n < kShelf && input->oreItems.size() + input->loadOres.size() < static_cast<size_t>(kShelf);
             ++n) {
            stock->AddSpawnOre(static_cast<int>(kPrecious[static_cast<size_t>(n) % std::size(kPrecious)]));
            input->PutOre(stock->GetOre());
        }
        if (!dock->isCarWay && dock->carLoadOres.empty()) {
            ++carLoads;
            for (int i = 0; i < dock->maxCarLoad; ++i) {
                stock->AddSpawnOre(i % kOreKinds);
                dock->PutOre(stock->GetOre());
            }
        }
    }

    // The stick held along the circle, leaning in or out to keep on it.
    void Steer() {
        if (!city()) return;
        const Vector3 p = carrier->position();
        const float dx = p.x - kRoundX, dz = p.z - kRoundZ;
        const float r = std::sqrt(dx * dx + dz * dz);
        if (r < 1e-3f) {
            stick->SetInput(1.0f, 0.0f);
            return;
        }
        const float ux = dx / r, uz = dz / r;
        const float pull = std::clamp((kRoundRadius - r) * 0.5f, -0.7f, 0.7f); // out when inside
        float h = -uz + ux * pull, v = ux + uz * pull;
        const float length = std::sqrt(h * h + v * v);
        h /= length;
        v /= length;
        stick->SetInput(h, v);
    }

    void Frame() {
        Steer();
        engine.Frame(Engine::kHeadlessFrameStep);
    }
};

void ReportCity(benchmark::State& state, const BusyCity& city, double gameSeconds, double walked) {
    state.counters["game_s"] = gameSeconds;
    state.counters["ground_bodies"] = static_cast<double>(city.engine.FindSystem<GroundPhysicsSystem>()
                                                              ? city.engine.FindSystem<GroundPhysicsSystem>()->bodyCount()
                                                              : 0);
    if (!city.city()) return;
    state.counters["pile"] = static_cast<double>(city.stock->oreItems.size());
    state.counters["input"] = static_cast<double>(city.input->oreItems.size() + city.input->loadOres.size());
    state.counters["output"] = static_cast<double>(city.output->oreItems.size());
    state.counters["car_loads"] = static_cast<double>(city.carLoads);
    state.counters["bag"] = static_cast<double>(game::PlayerController::Instance->BagCount());
    state.counters["walked_per_s"] = gameSeconds > 0.0 ? walked / gameSeconds : 0.0;
}

void BM_CityFrameLogic(benchmark::State& state) {
    const auto setup = static_cast<Setup>(state.range(0));
    BusyCity city(setup);
    if (!city.error.empty()) {
        state.SkipWithError(city.error.c_str());
        return;
    }
    state.SetLabel(setup == Setup::MineAndCity ? "mine and city" : setup == Setup::CityAlone ? "city alone" : "mine alone");
    int64_t frames = 0;
    double walked = 0.0;
    Vector3 last = city.city() ? city.carrier->position() : Vector3(0.0f);
    for (auto _ : state) {
        if (city.NeedsRefill()) {
            state.PauseTiming();
            city.KeepBusy();
            state.ResumeTiming();
        }
        city.Frame();
        ++frames;
        if (city.city()) {
            const Vector3 now = city.carrier->position();
            walked += glm::length(now - last);
            last = now;
        }
    }
    ReportCity(state, city, static_cast<double>(frames) * Engine::kHeadlessFrameStep, walked);
}
BENCHMARK(BM_CityFrameLogic)
    ->ArgName("setup")
    ->Arg(static_cast<int64_t>(Setup::MineAndCity))
    ->Arg(static_cast<int64_t>(Setup::CityAlone))
    ->Arg(static_cast<int64_t>(Setup::MineAlone))
    ->Unit(benchmark::kMicrosecond);

// The drawn frame: the city's logic runs between draws (untimed), so every frame drawn shows the carrier,
// the car and the ores where they have got to.
void BM_CityFrameDrawn(benchmark::State& state) {
    BusyCity city(Setup::MineAndCity);
    if (!city.error.empty()) {
        state.SkipWithError(city.error.c_str());
        return;
    }
    RenderSystem& renderer = city.engine.GetSystem<RenderSystem>();
    std::string error;
    if (!renderer.OpenOffscreen(error)) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    renderer.DrawFrame();
    // The renderer's figures summed over the frames drawn: the carrier walks and the car drives, so what
    // is in view changes from frame to frame, and the counters are the means per frame.
    RenderStats sum;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (city.NeedsRefill()) city.KeepBusy();
        city.Frame();
        state.ResumeTiming();
        renderer.DrawFrame();
        const RenderStats& s = renderer.stats();
        sum.total += s.total;
        sum.clear += s.clear;
        sum.meshes += s.meshes;
        sum.meshFill += s.meshFill;
        sum.ui += s.ui;
        sum.meshesDrawn += s.meshesDrawn;
        sum.trianglesDrawn += s.trianglesDrawn;
        sum.textsRendered += s.textsRendered;
        ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["total_ms"] = sum.total / n;
    state.counters["clear_ms"] = sum.clear / n;
    state.counters["meshes_ms"] = sum.meshes / n;
    state.counters["fill_ms"] = sum.meshFill / n;
    state.counters["ui_ms"] = sum.ui / n;
    state.counters["meshes"] = static_cast<double>(sum.meshesDrawn) / n;
    state.counters["triangles"] = static_cast<double>(sum.trianglesDrawn) / n;
    state.counters["texts_made"] = static_cast<double>(sum.textsRendered) / n;
    state.counters["game_s"] = static_cast<double>(frames) * Engine::kHeadlessFrameStep;
}
BENCHMARK(BM_CityFrameDrawn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
