// The services hub, its components and their screens: the ad card, the settings and the consent screen,
// on a canvas of their own above every scene's.
#include "content/prefabs/ServicesHub.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/services/ABTestingManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenmoorDataManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/services/GdprManager.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/MmpManager.h"
#include "game/services/ServicesConfig.h"
#include "game/services/SettingManager.h"

#include <functional>

namespace content {

namespace {

using engine::Color;
using engine::Transform;

// Above every scene's interface.
constexpr int kServicesCanvasOrder = 1000;

// Opaque, so nothing of the scene shows behind the ad; kShade below leaves about a third of what
// lies under the settings and consent screens visible.
const Color kAdBackdrop{0.05f, 0.06f, 0.1f, 1.0f};
// Takes its red, green and blue from the shared panel colour, so a change to ui::kPanel carries
// through to these dialogs, and replaces only the alpha.
const Color kDialog{ui::kPanel.r, ui::kPanel.g, ui::kPanel.b, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.65f};
const Color kInk{0.12f, 0.08f, 0.05f, 1.0f};
const Color kSoftText{0.92f, 0.88f, 0.8f, 1.0f};

// A component's method as a button action that clicks first (when the sound manager is there).
template <class T>
std::function<void()> Clicked(T* target, void (T::*method)()) {
    // The target and method are bound once, when the button is built, but the sound manager is
    // looked up at each press. The hub can therefore be built before the sound manager exists, and
    // its buttons start to click once it does.
    return [call = ui::Call(target, method)] {
        if (game::AudioManager::Instance) game::AudioManager::Instance->PlayClick();
        call();
    };
}

// A full-screen element that catches every press, with a colour over what lies under it.
engine::RectTransform* MakeScreen(const std::string& name, Transform* parent, Color shade) {
    engine::RectTransform* screen = ui::MakeFill(name, parent);
    // The image keeps its default raycastTarget, where the decorations below switch theirs off;
    // that is what stops presses from reaching the interface underneath.
    screen->gameObject()->AddComponent<engine::Image>()->color = shade;
    return screen;
}

// Builds a centred panel with its title hung 50 below the top edge and 100 narrower than the panel
// (820 wide gives a title of 720). It returns the panel so that the caller can add its own
// buttons, which are placed from the panel's centre.
engine::Image* MakeDialog(const std::string& name, Transform* parent, engine::Vector2 size,
                          const std::string& title) {
    // Opaque: the consent screen opens over the settings screen.
    engine::Image* panel = ui::MakePanel(name, parent, {0.5f, 0.5f}, {0, 0}, size, kDialog);
    panel->sprite = "ui_panel";
    ui::MakeText(name + "Title", panel->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -50},
                 {size.x - 100, 130}, title, 84, ui::kGold)
        ->bold = true;
    return panel;
}

// The ad: a house ad for the game itself, "Ad" in the corner, the countdown to the reward and a close button.
void BuildAdCard(Transform* canvas, game::LocalAdNetwork* network) {
    engine::RectTransform* card = MakeScreen("adCard", canvas, kAdBackdrop);
    Transform* root = card->transform();

    engine::Image* tag = ui::MakePanel("adTag", root, {0.0f, 1.0f}, {110, -80}, {150, 84}, ui::kGold);
    tag->sprite = "ui_button";
    // Pictures and tags on the card ignore presses, so the close and "Learn more" buttons are its
    // only controls.
    tag->raycastTarget = false;
    ui::MakeLabel("adTagText", tag->transform(), "Ad", 56, kInk)->bold = true;
    ui::MakeButton("btnCloseAd", root, "\u2715", {1.0f, 1.0f}, {-100, -90}, {140, 140}, ui::kCancel,
                   Clicked(network, &game::LocalAdNetwork::CloseAd));

    // The advert itself: the surface with the drill and the ores it brings up.
    engine::Image* scene =
        ui::MakePanel("adPicture", root, {0.5f, 0.5f}, {0, 250}, {900, 1000}, Color::White());
    scene->sprite = "sky";
    scene->raycastTarget = false;
    engine::Image* hills =
        ui::MakePanel("adHills", scene->transform(), {0.5f, 0.0f}, {0, 250}, {900, 500}, Color::White());
    hills->sprite = "hills";
    hills->raycastTarget = false;
    // The vehicle, bobbing while the ad plays: its head (blades and all) behind the body, as the mine
    // shows it.
    engine::RectTransform* hero =
        ui::MakeElement("adHero", scene->transform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 330}, {440, 440});
    // Children are drawn in the order they are made, so swapping these two names would put the
    // head in front of the body. Each name serves both as the sprite and, after "ad_", as the
    // object's name.
    for (const char* part : {"drill_head", "drill_body"}) {
        engine::Image* drill = ui::MakeFill(std::string("ad_") + part, hero->transform())
                                   ->gameObject()
                                   ->AddComponent<engine::Image>();
        drill->sprite = part;
        drill->preserveAspect = true;
        drill->raycastTarget = false;
    }
    const char* ores[] = {"ore_Gold", "ore_Diamond", "ore_RedStone", "ore_BlueDiamond", "ore_GreenStone"};
    // The ores stand 160 apart and centred, at x -320, -160, 0, 160 and 320, with the odd ones
    // raised from 70 to 100. The bound has to match the length of the list above; a sixth ore
    // would land at 480, past the picture's edge at 450.
    for (int i = 0; i < 5; ++i) {
        engine::Image* ore =
            ui::MakePanel(std::string("adOre") + std::to_string(i), scene->transform(), {0.5f, 0.0f},
                          {-320.0f + 160.0f * i, 70.0f + 30.0f * (i % 2)}, {130, 130}, Color::White());
        ore->sprite = ores[i];
        ore->preserveAspect = true;
        ore->raycastTarget = false;
    }
    ui::Emboss(ui::MakeText("adTitle", scene->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -60}, {860, 150},
                            "Drillville", 120, ui::kGold));
    ui::Emboss(ui::MakeText("adSlogan", scene->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -200}, {820, 120},
                            "Dig deeper. Sell more. Build your town.", 50));
    // Hung on the card and not on the picture: the picture ends at 250 - 500 = -250, and this
    // button's top is at -340 + 75 = -265, just under it.
    ui::MakeButton("btnAdLearnMore", root, "Learn more", {0.5f, 0.5f}, {0, -340}, {560, 150}, ui::kGreen,
                   Clicked(network, &game::LocalAdNetwork::ClickAd));

    // The countdown to the reward: a number on a disc, and a gold ring round it that empties as it runs.
    engine::Image* dial =
        ui::MakePanel("adCountdownRing", root, {0.5f, 0.0f}, {0, 330}, {270, 270}, ui::kGold);
    dial->sprite = "ui_round";
    dial->raycastTarget = false;
    // This is the gold disc whose fill runs down. The blue disc made next has the same centre and
    // covers its middle, so only a rim of (270 - 220) / 2 = 25 shows as the ring. The variable
    // called ring is that inner disc, which carries the number.
    dial->type = engine::Image::Type::Filled;
    dial->fillMethod = engine::Image::FillMethod::Radial360;
    engine::Image* ring = ui::MakePanel("adCountdown", root, {0.5f, 0.0f}, {0, 330}, {220, 220}, ui::kBlue);
    ring->sprite = "ui_round";
    ring->raycastTarget = false;
    engine::Text* countdown = ui::Emboss(ui::MakeLabel("textCountdown", ring->transform(), "5", 110));
    engine::Text* status = ui::MakeText("textStatus", root, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 140}, {960, 110},
                                        "Your reward is on its way", 50, kSoftText);
    card->gameObject()->SetActive(false);

    // The network reaches the card only through these pointers, so they must be set before the hub
    // wakes. adHero is the parent of both drill parts, so moving it moves the head and body
    // together.
    network->adCard = card->gameObject();
    network->textCountdown = countdown;
    network->textStatus = status;
    network->imageCountdown = dial;
    network->adHero = hero;
}

// Takes two targets because the buttons are split between them: the privacy policy is opened by
// the hub, while consent and closing belong to the settings manager.
void BuildSettings(Transform* canvas, game::BrenmoorManager* hub, game::SettingManager* settings) {
    engine::RectTransform* screen = MakeScreen("panelSettings", canvas, kShade);
    engine::Image* panel = MakeDialog("settingsDialog", screen->transform(), {820, 900}, "Settings");
    Transform* p = panel->transform();
    ui::MakeButton("btnPrivacyConsent", p, "Privacy and consent", {0.5f, 0.5f}, {0, 140}, {720, 160},
                   ui::kBlue, Clicked(settings, &game::SettingManager::OpenConsent));
    ui::MakeButton("btnPrivacyPolicy", p, "Privacy policy", {0.5f, 0.5f}, {0, -60}, {720, 160}, ui::kBlue,
                   Clicked(hub, &game::BrenmoorManager::OpenPrivacyPolicy));
    ui::MakeButton("btnCloseSettings", p, "Close", {0.5f, 0.5f}, {0, -290}, {560, 160}, ui::kGreen,
                   Clicked(settings, &game::SettingManager::Close));
    // The screen is built hidden, and its manager is handed the whole object, so switching that
    // one object shows or hides the shade and the dialog together.
    screen->gameObject()->SetActive(false);
    settings->panelSettings = screen->gameObject();
}

void BuildConsent(Transform* canvas, game::BrenmoorManager* hub, game::GdprManager* gdpr) {
    engine::RectTransform* screen = MakeScreen("panelConsent", canvas, kShade);
    engine::Image* panel = MakeDialog("consentDialog", screen->transform(), {900, 1240}, "Your privacy");
    Transform* p = panel->transform();
    engine::Text* body = ui::MakeText(
        "consentText", p, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -200}, {760, 420},
        "Ads keep Drillville free. With your consent, the ads you choose to watch can be picked to suit you; "
        "without it they are general ones. You can change this at any time in Settings.",
        44, kSoftText);
    // Keeps the text starting at the top of its 420-high box, under the title, however many lines
    // it wraps to.
    body->alignment = engine::TextAnchor::UpperCenter;
    engine::Button* toggle =
        ui::MakeButton("btnConsentToggle", p, "Personalised ads: Off", {0.5f, 0.5f}, {0, -80}, {760, 160},
                       ui::kBlue, Clicked(gdpr, &game::GdprManager::ToggleConsent));
    ui::MakeButton("btnConsentPolicy", p, "Privacy policy", {0.5f, 0.5f}, {0, -280}, {560, 140}, ui::kCancel,
                   Clicked(hub, &game::BrenmoorManager::OpenPrivacyPolicy));
    ui::MakeButton("btnConsentDone", p, "Done", {0.5f, 0.5f}, {0, -470}, {560, 160}, ui::kGreen,
                   Clicked(gdpr, &game::GdprManager::Close));
    screen->gameObject()->SetActive(false);
    gdpr->panelConsent = screen->gameObject();
    // The button's caption is a child named after the button with "Label" added, so renaming
    // btnConsentToggle means changing this string too, or the lookup misses. The consent manager
    // gets the text itself because the caption states the current choice.
    gdpr->textConsent =
        toggle->transform()->Find("btnConsentToggleLabel")->gameObject()->GetComponent<engine::Text>();
}

} // namespace

engine::GameObject* CreateServicesHub() {
    // A repeated call returns the hub as it stands: no second canvas is made and nothing is wired
    // again.
    if (game::BrenmoorManager::instance) return game::BrenmoorManager::instance->gameObject();
    engine::Engine& engine = engine::Engine::Current();
    // Everything is wired before any of it wakes: the ad manager starts the network when it does.
    engine.BeginActivationScope();
    engine::GameObject* hub = engine::GameObject::Create("BrenmoorManager");
    auto* hubManager =
        hub->AddComponent<game::BrenmoorManager>(); // first: the services register in it as they wake
    auto* network = hub->AddComponent<game::LocalAdNetwork>();
    // Assigned once, here, so the services configuration has to be loaded before the hub is
    // created.
    network->settings = game::ServicesConfig::Current().network;
    hub->AddComponent<game::AnalyticsManager>();
    hub->AddComponent<game::BrenmoorDataManager>();
    hub->AddComponent<game::MmpManager>();
    hub->AddComponent<game::ABTestingManager>();
    auto* gdpr = hub->AddComponent<game::GdprManager>();
    auto* settings = hub->AddComponent<game::SettingManager>();
    auto* ads = hub->AddComponent<game::AdsManager>();
    // Both components sit on the hub, so the pointer stays good for as long as the ad manager
    // lives.
    ads->network = network;

    engine::Canvas* canvas = ui::MakeCanvas("ServicesCanvas", kServicesCanvasOrder);
    // As a child of the hub, the canvas and all its screens survive scene changes along with it.
    canvas->transform()->SetParent(hub->transform(), false);
    engine::Image* loader =
        ui::MakePanel("iLoader", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120}, Color::White());
    loader->sprite = "ui_round";
    loader->raycastTarget = false;
    // Starts hidden and lets presses through; being the first child of the canvas, it is drawn
    // beneath the screens built after it.
    loader->gameObject()->SetActive(false);
    ads->iLoader = loader;
    // Build order is stacking order: the consent screen has to come after the settings screen,
    // because a button there opens it on top.
    BuildSettings(canvas->transform(), hubManager, settings);
    BuildConsent(canvas->transform(), hubManager, gdpr);
    BuildAdCard(canvas->transform(), network); // last: above the other screens
    engine::DontDestroyOnLoad(hub);
    // The components wake here, so any new pointer or setting has to be assigned above this line.
    // A return added before it would leave the scope open.
    engine.EndActivationScope();
    return hub;
}

} // namespace content
