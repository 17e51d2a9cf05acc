#pragma once
// The physics layers the game gives its ore pieces; the scene builders set which layers collide.

namespace game {

struct Layers {
    Layers() = delete;
    static constexpr int OrePiece = 8;       // a free piece in the field
    static constexpr int Drill = 9;          // the drill vehicle's body and digging parts
    static constexpr int OreOnConveyor = 10; // a piece riding the conveyor
    static constexpr int OreSucked = 12;     // a piece in the vacuum's pull
};

} // namespace game
