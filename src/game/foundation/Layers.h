#pragma once
// The physics layers the game gives its ore pieces and the machinery that handles them; the scene
// builders set which layers collide.

namespace game {

struct Layers {
    Layers() = delete;
    static constexpr int OrePiece = 8;       // a free piece in the field
    static constexpr int Drill = 9;          // the drill vehicle's body and digging parts
    static constexpr int OreOnConveyor = 10; // a piece riding the conveyor
    static constexpr int Vacuum = 11;        // the vacuum's nozzle and suction zone (triggers)
    static constexpr int OreSucked = 12;     // a piece in the vacuum's pull
    static constexpr int Haulage = 13;       // the conveyor's, the cart's and the mine stone's triggers
    static constexpr int OreThrown = 14;     // a thrown piece flying up the shaft, outside the physics
    static constexpr int Barrier = 15;       // the invisible walls at the surface's edges, for the drill
    static constexpr int RewardBox = 16;     // the triggers of the level box and the fortune boxes, for the drill
    static constexpr int RewardBoxBody = 17; // the level box's falling body: it meets the field only

    static constexpr unsigned Bit(int layer) { return 1u << layer; }
};

} // namespace game
