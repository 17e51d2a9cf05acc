// The city's balance tables and their lookups.
#include "game/upgrades/BuildUpdateValue.h"

#include "game/foundation/Tags.h"

#include <stdexcept>
#include <string>

namespace game {

// Holds the upgrade values and prices as fixed tables indexed by level, starting at 0, and answers
// lookups from them. The worker getters read one table directly, while the others first pick a
// table by tag and throw when the tag fits none. Lookup then clamps the level to the table's ends,
// so a level never causes an error. Table lengths differ, so a price can stop rising at another
// level than the value it belongs to.
const std::array<int32_t, 23> BuildUpdateValue::listPlayerMaxStack{
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 30, 30, 30};
// 7.8 is followed by 8.2: there is no 8.
const std::array<float, 23> BuildUpdateValue::listPlayerMaxSpeed{
    6.0f, 6.25f, 6.5f, 6.6f, 6.8f, 7.0f, 7.2f, 7.4f, 7.6f, 7.8f, 8.2f, 8.4f,
    8.6f, 8.8f,  9.0f, 9.2f, 9.4f, 9.6f, 9.8f, 10.0f, 10.2f, 10.4f, 10.6f};
// Equals 5 plus the level: level 3 gives 8, and level 22 and above give 27.
const std::array<int32_t, 23> BuildUpdateValue::listWorkerMaxStack{
    5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
// The same values as the player's.
const std::array<float, 23> BuildUpdateValue::listWorkerMaxSpeed{
    6.0f, 6.25f, 6.5f, 6.6f, 6.8f, 7.0f, 7.2f, 7.4f, 7.6f, 7.8f, 8.2f, 8.4f,
    8.6f, 8.8f,  9.0f, 9.2f, 9.4f, 9.6f, 9.8f, 10.0f, 10.2f, 10.4f, 10.6f};
// The size is part of the type: with too few numbers the rest would silently become 0, and Lookup
// would return that 0 for the high levels.
const std::array<int32_t, 23> BuildUpdateValue::stackPlayerPrice{
    250, 270, 280, 300, 325, 350, 375, 400, 430, 460, 500, 525, 560, 600, 645, 700, 750, 800, 850, 900, 1000, 1100, 1200};
const std::array<int32_t, 23> BuildUpdateValue::speedPlayerPrice{
    300, 320, 340, 360, 400, 420, 450, 480, 520, 550, 600, 625, 675, 725, 775, 825, 900, 950, 1025, 1100, 1150, 1200, 1300};
const std::array<int32_t, 23> BuildUpdateValue::worker1UpdatePrice{
    325, 350, 375, 400, 425, 475, 500, 550, 600, 625, 650, 675, 700, 750, 800, 850, 900, 950, 1000, 1100, 1200, 1300, 1300};
const std::array<int32_t, 23> BuildUpdateValue::worker2UpdatePrice{
    350, 375, 400, 425, 450, 475, 500, 550, 600, 625, 650, 675, 700, 750, 800, 850, 900, 950, 1000, 1100, 1200, 1300, 1300};
// Ends at level 14, so from there on the price stays 2250, while listFactoryDiamondMaxOre keeps
// growing up to level 22.
const std::array<int32_t, 15> BuildUpdateValue::factoryDiamondMaxOrePrice{
    750, 800, 850, 920, 980, 1050, 1120, 1200, 1300, 1380, 1500, 1700, 1850, 2000, 2250};
const std::array<int32_t, 16> BuildUpdateValue::factoryDiamondSpeedPrice{
    550, 580, 630, 670, 720, 770, 820, 880, 940, 1000, 1080, 1150, 1250, 1320, 1420, 1500};
const std::array<float, 23> BuildUpdateValue::listFactoryDiamondMaxOre{
    2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
// The numbers fall as the level rises, from 10 at level 0 to 4 at level 14 and beyond.
const std::array<float, 15> BuildUpdateValue::listFactoryDiamondSpeed{
    10.0f, 9.5f, 9.0f, 8.5f, 8.0f, 7.5f, 7.0f, 6.5f, 6.0f, 5.5f, 5.25f, 5.0f, 4.75f, 4.5f, 4.0f};

namespace {

// The entry at `lvl`; the first one below 0 and the last one past the end.
template <class T, size_t N>
T Lookup(const std::array<T, N>& table, int32_t lvl) {
    // Must come before the cast below: -1 as size_t is a huge number and would pick the last entry
    // instead of the first.
    if (lvl < 0) return table.front();
    // With 15 entries, level 14 reads the last one directly and level 15 falls through to the same
    // value.
    if (static_cast<size_t>(lvl) < N) return table[static_cast<size_t>(lvl)];
    return table.back();
}

// Marked noreturn because the lookups that end with this call have no return statement after it.
[[noreturn]] void Refuse(const char* lookup, std::string_view tag) {
    throw std::invalid_argument(std::string("BuildUpdateValue::") + lookup + ": '" + std::string(tag) +
                                "' picks no table");
}

} // namespace

int32_t BuildUpdateValue::GetWorkerStack(int32_t lvl) {
    return Lookup(listWorkerMaxStack, lvl);
}

float BuildUpdateValue::GetWorkerSpeed(int32_t lvl) {
    return Lookup(listWorkerMaxSpeed, lvl);
}

int32_t BuildUpdateValue::GetPlayerPrice(int32_t lvl, std::string_view tag) {
    // Level 3 with StackMax gives 300. An unknown tag throws whatever the level.
    if (tag == Tags::StackMax) return Lookup(stackPlayerPrice, lvl);
    if (tag == Tags::SpeedMax) return Lookup(speedPlayerPrice, lvl);
    Refuse("GetPlayerPrice", tag);
}

int32_t BuildUpdateValue::GetWorkerLvlPrice(int32_t lvl, std::string_view tagWorker) {
    if (tagWorker == Tags::Worker1Lvl || tagWorker == Tags::Worker2Lvl) return Lookup(worker1UpdatePrice, lvl);
    Refuse("GetWorkerLvlPrice", tagWorker);
}

int32_t BuildUpdateValue::GetFactoryDiamondPrice(int32_t lvl, std::string_view tag) {
    if (tag == Tags::FactoryDiamondMaxOre) return Lookup(factoryDiamondMaxOrePrice, lvl);
    if (tag == Tags::FactoryDiamondSpeed) return Lookup(factoryDiamondSpeedPrice, lvl);
    Refuse("GetFactoryDiamondPrice", tag);
}

float BuildUpdateValue::GetFactoryDiamondValueUpdate(int32_t lvl, std::string_view tag) {
    // Level 20 with FactoryDiamondMaxOre gives 22, returned as a float because both tables here
    // hold floats.
    if (tag == Tags::FactoryDiamondMaxOre) return Lookup(listFactoryDiamondMaxOre, lvl);
    if (tag == Tags::FactoryDiamondSpeed) return Lookup(listFactoryDiamondSpeed, lvl);
    Refuse("GetFactoryDiamondValueUpdate", tag);
}

} // namespace game
