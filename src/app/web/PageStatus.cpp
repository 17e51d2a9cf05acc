// The running game's state and its buttons' places, for the page's script.
#include "app/web/PageStatus.h"

#include "app/bot/ScreenLook.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/ScreenReader.h"
#include "game/city/PlayerController.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/Tags.h"
#include "game/mine/LoadManager.h"

#include <cstdio>

namespace app::web {

// Answers the page script's two questions: how the game stands, and where a named element is on
// the canvas. The JSON is built afresh at each call from the live game objects, falling back to
// stored or placeholder values where an object does not exist. The exported C functions keep their
// answer in one shared string, so a call to either replaces the text the other returned, and a
// caller must copy it first.
std::string StatusJson() {
    const game::LoadManager* load = game::LoadManager::Instance;
    // The controller's live balance comes first; the stored one stands in only while no controller
    // exists.
    const long long balance = game::BalanceController::Instance
                                  ? game::BalanceController::Instance->balance
                                  : engine::PlayerPrefs::GetInt(game::Tags::Balance);
    const engine::ScreenSnapshot screen = engine::ScreenReader::Read();
    // The dug cells as the store has them: the field saves them every few seconds, not at each cell.
    const long long saved =
        load ? static_cast<long long>(game::LoadManager::StoredDugCells(load->selectedLvl).size()) : -1LL;
    // Where the city's carrier stands on the ground (x across the screen, z up it); null with no city.
    char carrier[80] = R"("carrierX":null,"carrierZ":null)";
    // This overwrites the null default only when there is a player. The fragment has no braces of
    // its own, as it is spliced in as the last two members of the object below.
    if (const game::PlayerController* player = game::PlayerController::Instance) {
        const engine::Vector3 at = player->transform()->position();
        std::snprintf(carrier, sizeof carrier, R"("carrierX":%.3f,"carrierZ":%.3f)", double(at.x),
                      double(at.z));
    }
    char text[320];
    // The level is -1 too when no mine level is on, since 0 is a real level.
    std::snprintf(
        text, sizeof text,
        R"({"mine":%s,"level":%d,"dug":%lld,"dugSaved":%lld,"balance":%lld,"pausePanel":%s,"view":"%s",%s})",
        load ? "true" : "false", load ? load->selectedLvl : -1,
        load ? static_cast<long long>(load->listItems.size()) : -1LL, saved, balance,
        bot::Shown(screen, "panelPause") ? "true" : "false",
        screen.view.valid && screen.view.perspective ? "city" : "mine", carrier);
    return text;
}

std::string WhereJson(std::string_view name) {
    const engine::ScreenSnapshot screen = engine::ScreenReader::Read();
    const engine::ScreenElement* element = screen.Find(name);
    const engine::Rect canvas = engine::Screen::canvasRect();
    const engine::Vector2 size = canvas.size();
    // An empty canvas gets the same answer as an unknown name, which also keeps the divisions
    // below from dividing by zero.
    if (!element || size.x <= 0.0f || size.y <= 0.0f) return "{}";
    const engine::Vector2 middle = element->rect.center() - canvas.min();
    char text[80];
    // The interface's y runs up while the answer's runs down, hence the 1 minus. On a 1000 x 500
    // canvas, a middle 920 from the left and 475 from the bottom gives x 0.92 and y 0.05.
    std::snprintf(text, sizeof text, R"({"x":%.4f,"y":%.4f})", double(middle.x / size.x),
                  double(1.0f - middle.y / size.y));
    return text;
}

} // namespace app::web

namespace {
// Holds the text after the call returns; a pointer into a local string would dangle.
std::string lastAnswer;
}

const char* drillville_status() {
    lastAnswer = app::web::StatusJson();
    return lastAnswer.c_str();
}

const char* drillville_where(const char* name) {
    // Null is replaced first, because a string_view must not be built from a null pointer.
    lastAnswer = app::web::WhereJson(name ? name : "");
    return lastAnswer.c_str();
}
