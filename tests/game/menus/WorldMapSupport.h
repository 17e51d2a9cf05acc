#pragma once
// The world map as a player meets it: the real menu scene entered with a prepared save, its objects found
// by name, and taps that land where the player's finger would (at the middle of the element on screen).

#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SwipeController.h"
#include "game/services/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class WorldMapFixture : public GameFixture {
protected:
    // A fresh save with levels 0 to levelsDone - 1 completed and `gems` stored, then the menu scene,
    // started and one frame on.
    void FreshSave(int levelsDone, int gems = 0) {
        engine::PlayerPrefs::OpenInMemory();
        game::AnalyticsSink::Clear();
        for (int n = 0; n < levelsDone; ++n)
            engine::PlayerPrefs::SetInt("Level_" + std::to_string(n), 1);
        if (gems != 0) engine::PlayerPrefs::SetInt("BalanceGem", gems);
    }
    void EnterMenu() {
        engine::SceneManager::LoadSceneAsync(content::kMenuScene);
        Frames(3);
        ASSERT_EQ(ActiveScene(), content::kMenuScene);
        ASSERT_NE(game::MainMenu::Instance, nullptr);
    }
    void Enter(int levelsDone, int gems = 0) {
        FreshSave(levelsDone, gems);
        EnterMenu();
    }

    static game::MainMenu& menu() { return *game::MainMenu::Instance; }
    static game::SwipeController& swiper() { return *menu().swipeController.Get(); }

    // Any object of the menu scene, shown or hidden.
    static engine::GameObject* Object(const std::string& name) {
        for (const auto& scene : engine::Engine::Current().scenes())
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                if (root->name() == name) return root;
                if (engine::Transform* t = root->transform()->FindDeep(name)) return t->gameObject();
            }
        return nullptr;
    }
    static bool Visible(const std::string& name) {
        engine::GameObject* go = Object(name);
        return go && go->activeInHierarchy();
    }
    static engine::RectTransform* Rect(const std::string& name) {
        engine::GameObject* go = Object(name);
        return go ? go->GetComponent<engine::RectTransform>() : nullptr;
    }
    // A tap at the middle of the element, as the finger gives it: whatever lies on top there gets it.
    void TapOn(const std::string& name) {
        engine::RectTransform* rect = Rect(name);
        ASSERT_NE(rect, nullptr) << name;
        Tap(rect->GetWorldRect().center());
    }
    // A sideways drag across the page area by `dx` canvas pixels, from a point on the island's picture.
    void Swipe(float dx) {
        const engine::Vector2 from{540.0f - dx * 0.5f, 1000.0f};
        Press(from);
        DragTo(from + engine::Vector2{dx * 0.5f, 10.0f});
        DragTo(from + engine::Vector2{dx, 20.0f});
        Release();
    }
    int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
};

} // namespace testing_support
