// Fuzzes the readers of the lists the save keeps as JSON texts: the dug cells of a level (a list of
// SaveItem, and the int and text lists the same reader serves) and the services' pending revenues. Any
// text gives a list (empty when unreadable) that the game writes back into the same list.
#include "FuzzTarget.h"

#include "engine/store/Json.h"
#include "game/foundation/JsonHelper.h"
#include "game/mine/SaveItem.h"
#include "game/services/BrenmoorDataManager.h"

#include <cmath>
#include <string>
#include <vector>

namespace fuzz {
namespace {

template <class T>
void ReadList(std::string_view text, const char* what) {
    const std::vector<T> list = game::JsonHelper::FromJson<T>(text);
    const std::string written = game::JsonHelper::ToJson(list);
    Require(game::JsonHelper::FromJson<T>(written) == list,
            std::string("a read list of ") + what + " reads back the same once written");
    Require(game::JsonHelper::FromJson<T>(game::JsonHelper::ToJson(list, true)) == list,
            std::string("a read list of ") + what + " reads back the same once written indented");
}

void SaveListsEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    const std::string_view text = Text(data, size);
    ReadList<game::SaveItem>(text, "saved cells");
    ReadList<int>(text, "integers");
    ReadList<std::string>(text, "texts");

    const std::map<std::string, double> revenues = game::BrenmoorDataManager::ParsePendingRevenues(text);
    engine::Json written = engine::Json::object();
    for (const auto& [key, amount] : revenues) {
        Require(std::isfinite(amount), "pending revenues are finite");
        written[key] = amount;
    }
    Require(game::BrenmoorDataManager::ParsePendingRevenues(written.dump()) == revenues,
            "pending revenues read back the same once written");
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("save_lists", fuzz::SaveListsEntry)
