// The drill vehicle: tool modes, engine figures, spin and steering.
#include "game/mine/DrillController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/mine/Jackhammer.h"
#include "game/mine/TileController.h"
#include "game/upgrades/PanelWindow.h"

namespace game {

namespace {

// The body's box in vacuum and dynamite mode.
constexpr engine::Vector2 kBoxSize{0.6f, 0.9f};

// A level below 0 or past the table's end gives the fallback instead of an access outside the
// vector.
template <class T>
T Entry(const std::vector<T>& table, int lvl, T fallback) {
    return lvl >= 0 && lvl < static_cast<int>(table.size()) ? table[static_cast<size_t>(lvl)] : fallback;
}

} // namespace

std::vector<float> DrillController::DrillEngineTable() {
    std::vector<float> t{2.0f, 3.5f};
    // Levels 2 to 34 give 3 plus half the level, so level 10 gives 8; the four figures after them
    // belong to levels 35 to 38.
    for (int i = 0; i <= 32; ++i) t.push_back(4.0f + 0.5f * static_cast<float>(i)); // 4 to 20
    for (float v : {22.0f, 23.0f, 24.0f, 25.0f}) t.push_back(v);
    return t;
}

std::vector<float> DrillController::MaxSpeedMoveTable() {
    std::vector<float> t{4,    4,    4.25f, 4.5f, 4.75f, 5,  5.5f,  5.75f, 6,     6.25f,
                         6.5f, 6.75f, 7,    7.25f, 7.5f, 7.75f, 8, 8.25f, 8.5f,  8.75f,
                         9,    9.25f, 9.5f, 9.75f, 10,   10.5f, 10.75f, 11, 11.5f};
    // The 29 entries above are for levels 0 to 28; levels 29 to 37 share the top figure.
    t.insert(t.end(), 9, 12.0f);
    return t;
}

std::vector<float> DrillController::DrillHammerEngineTable() {
    return {2,     2.5f,  2.75f, 2.8f, 2.95f, 3.1f, 3.25f, 3.4f, 3.55f, 3.7f, 3.8f, 4,    4.15f,
            4.3f,  4.45f, 4.6f,  4.75f, 4.9f, 5.05f, 5.2f, 5.35f, 5.5f, 5.65f, 5.8f, 5.9f, 6.1f,
            6.25f, 6.4f,  6.55f, 6.7f, 6.85f, 7,    7.2f, 7.3f,  7.5f, 8,    9,    9.5f};
}

std::vector<int> DrillController::DrillHammerSpeedMoveTable() {
    std::vector<int> t{200, 200};
    // Levels 2 to 22 give 180 plus 20 per level, so level 5 gives 280. Levels 23 to 34 then stay
    // at 620 and levels 35 to 37 have 640.
    for (int v = 220; v <= 620; v += 20) t.push_back(v);
    t.insert(t.end(), 12, 620);
    t.insert(t.end(), 3, 640);
    return t;
}

void DrillController::Awake() {
    Instance = this;
}

void DrillController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void DrillController::Start() {
    prevUseIdTools = 0;
    isForceStop = false;
    rb = GetComponent<engine::Rigidbody2D>();
    cc = GetComponent<engine::CircleCollider2D>();
    bc = GetComponent<engine::BoxCollider2D>();

    listDrillEngine = DrillEngineTable();
    listMaxSpeedMove = MaxSpeedMoveTable();
    listDrillHammerEngine = DrillHammerEngineTable();
    listDrillHammerSpeedMove = DrillHammerSpeedMoveTable();

    // The body's own drag and gravity are kept as the base values: CalcAngularDrag adds to the
    // one, and FixedUpdate returns to the other when the stick no longer points up.
    startAngularDrag = rb ? rb->angularDrag() : 0.0f;
    startGravityScale = rb ? rb->gravityScale() : 1.0f;
    countContact = 0;
    isEnableDrill = true;
    if (bc) bc->SetEnabled(false);

    lvlDrill = engine::PlayerPrefs::GetInt(Tags::Engine, KeyDefaults::Engine);
    lvlDrillHammer = engine::PlayerPrefs::GetInt(Tags::DrillHammer, KeyDefaults::DrillHammer);
    speedEngineHammer = 2.0f;
    isDisableEffects = false;

    // Comes last because it reads the components, tables and levels set above.
    EnableDrill();
}

// Turns a level into spin limit, steering force and mass. A purchase also stores the level, so
// that the next EnableDrill uses it; EnableDrill itself passes the stored level and false.
void DrillController::UpdateDrillSettings(int lvl, bool isBuyShop) {
    if (isBuyShop) lvlDrill = lvl;
    maxSpeedDrill = Entry(listDrillEngine, lvl, 3.0f);
    maxSpeedMove = Entry(listMaxSpeedMove, lvl, 3.0f);
    // A faster engine makes a lighter vehicle: speed 2 gives 1.05 and speed 20 gives 0.6. A result
    // under 0.5 is replaced by 1, as for speed 25, which gives 0.475.
    massDrill = maxSpeedDrill * -0.25f / 10.0f + 1.1f;
    if (massDrill < 0.5f) massDrill = 1.0f;
    // In another mode the body keeps that mode's mass and force; the new figures are applied when
    // the drill is next chosen.
    if (isEnableDrill) {
        SetMass(massDrill);
        _speedMove = maxSpeedMove;
    }
}

// The jackhammer's counterpart of UpdateDrillSettings. Both write maxSpeedMove, so a mode has to
// refresh it from its own table before copying it into _speedMove, as EnableDrill and
// EnableJackHammer do.
void DrillController::UpdateDrillHammerSettings(int lvl, bool isBuyShop) {
    if (isBuyShop) lvlDrillHammer = lvl;
    speedEngineHammer = Entry(listDrillHammerEngine, lvl, 3.0f);
    if (isBuyShop && Jackhammer::Instance) Jackhammer::Instance->speedEngine = speedEngineHammer;
    maxSpeedMove = static_cast<float>(Entry(listDrillHammerSpeedMove, lvl, 300));
    // Only in jackhammer mode is its button the one that cannot be pressed.
    if (jackHammerBtn && !jackHammerBtn->interactable) _speedMove = maxSpeedMove;
}

void DrillController::EnableDrill() {
    ShowTool(drill);
    UpdateDrillSettings(lvlDrill, false);
    // Set here as well as in UpdateDrillSettings, which skips force and mass while isEnableDrill
    // is still false from another mode.
    _speedMove = maxSpeedMove;
    SetMass(massDrill);
    // Has to be cleared before SetColliders, whose ApplyConstraints reads it; otherwise the body
    // would stay unable to turn and the torque would have no effect.
    rotationLocked_ = false;
    SetColliders(true, false);
    SetButtons(false, true, true);
    isEnableDrill = true;
    StopToolSounds(true, true);
    SetUsedJackHammer(false);
}

// Switches to the shovel with the hose. The body stands upright on its box instead of rolling on
// the circle, and the large force matches the large mass: 750 on 100 is an acceleration of 7.5 at
// a stick value of 1.
void DrillController::DisableDrill() {
    ShowTool(stickShovel);
    _speedMove = 750.0f;
    SetMass(100.0f);
    LockRotation();
    if (bc) bc->SetSize(kBoxSize);
    SetColliders(false, true);
    SetButtons(true, false, true);
    isEnableDrill = false;
    // The tutorial closes its third step here once it exists.
    StopToolSounds(false, true);
    SetUsedJackHammer(false);
}

void DrillController::EnableJackHammer() {
    // Buttons and figures first: the figures see jackhammer mode, and the tool, shown next, takes its
    // pumping speed from them.
    SetButtons(true, true, false);
    UpdateDrillHammerSettings(lvlDrillHammer, false);
    ShowTool(jackHammer);
    _speedMove = maxSpeedMove;
    SetMass(50.0f);
    LockRotation();
    // Both colliders go off because the tool carries the body. The tool is already shown by now,
    // so ApplyConstraints finds something to stand on.
    SetColliders(false, false);
    isEnableDrill = false;
    StopToolSounds(true, false);
    SetUsedJackHammer(true);
}

void DrillController::EnableDynamite() {
    ShowTool(dynamite);
    _speedMove = 10.0f;
    SetMass(1.0f);
    LockRotation();
    if (bc) bc->SetSize(kBoxSize);
    SetColliders(false, true);
    // All three buttons can be pressed, since none of them stands for the dynamite mode.
    SetButtons(true, true, true);
    isEnableDrill = false;
    StopToolSounds(true, true);
    SetUsedJackHammer(false);
}

// Parks the vehicle: hides the three tools, remembers which to bring back and holds the body if
// nothing is left to support it. EnableTools is the way back.
void DrillController::DisableTools() {
    isForceStop = true;
    for (auto* tool : {&drill, &stickShovel, &jackHammer})
        if (*tool) (*tool)->SetActive(false);

    prevUseIdTools = 0;
    // The button that cannot be pressed marks the current mode: 0 for the drill, 1 for the vacuum,
    // 2 for the jackhammer. The jackhammer counts only while its button is shown.
    if (drillBtn && !drillBtn->interactable)
        prevUseIdTools = 0;
    else if (vacuumBtn && !vacuumBtn->interactable)
        prevUseIdTools = 1;
    else if (jackHammerBtn && !jackHammerBtn->interactable && jackHammerBtn->gameObject()->activeSelf())
        prevUseIdTools = 2;

    // Runs after the tools are hidden, because whether the jackhammer is active decides if the
    // body must be held.
    ApplyConstraints();
}

void DrillController::EnableTools() {
    isForceStop = false;
    if (prevUseIdTools == 0 && drill) drill->SetActive(true);
    if (prevUseIdTools == 1 && stickShovel) stickShovel->SetActive(true);
    if (prevUseIdTools == 2 && jackHammer && jackHammerBtn && jackHammerBtn->gameObject()->activeSelf())
        jackHammer->SetActive(true);
    // With isForceStop cleared the flags are built without the position freeze, so the body can
    // move again.
    ApplyConstraints();
}

void DrillController::SetUsedJackHammer(bool status) {
    if (TileController::Instance) TileController::Instance->isSelectedJackHammer = status;
}

void DrillController::StopAllEffects() {
    for (const auto& ps : listPs)
        if (ps) ps->Stop();
}

// Worked out from the starting drag each time, so it does not pile up over the frames. Four
// contacts add 1.0, and the same torque then spins the drill more slowly.
void DrillController::CalcAngularDrag() {
    if (rb) rb->SetAngularDrag(startAngularDrag + static_cast<float>(countContact) * 0.25f);
}

void DrillController::Update() {
    const float dt = engine::Time::deltaTime();
    // A finger on an upgrade panel is not on the mine.
    const bool touched = engine::Input::GetMouseButton(0) && !PanelWindow::AnyOpen();
    if (!touched || isForceStop) {
        // The spin runs down by 2.5 a second and may end slightly below 0, which the test further
        // down accepts.
        if (_speed > 0.0f) _speed -= 2.5f * dt;
    } else {
        isDisableEffects = false;
        // Stronger engines also gain speed faster: a limit of 2 is approached at 1.2 a second, a
        // limit of 20 at 3 a second.
        if (_speed < maxSpeedDrill) _speed += dt * (maxSpeedDrill * 0.1f + 1.0f);
    }
    // The flag lets the effects be stopped once per standstill instead of on each idle frame; the
    // next touch clears it.
    if (_speed <= 0.0f && !isDisableEffects) {
        isDisableEffects = true;
        StopAllEffects();
    }
    CalcAngularDrag();
}

void DrillController::FixedUpdate() {
    if (!rb) return;
    // Other modes may still carry some _speed, but only the drill turns it into torque.
    if (isEnableDrill) rb->AddTorque(-_speed);
    const float h = joystick ? joystick->Horizontal() : 0.0f;
    const float v = joystick ? joystick->Vertical() : 0.0f;
    // The vehicle digs by its weight, which no steering force of any mode can lift: while the stick
    // points up the hose takes most of it, and the steering climbs.
    if (const float weight = v > 0.0f ? climbGravityScale : startGravityScale; rb->gravityScale() != weight)
        rb->SetGravityScale(weight);
    if (h != 0.0f || v != 0.0f) rb->AddForce({h * _speedMove, v * _speedMove});
}

// Shows one tool and switches the others off in the same pass, so that two modes' tools are not
// active together.
void DrillController::ShowTool(const engine::Ref<engine::GameObject>& tool) {
    for (auto* each : {&drill, &stickShovel, &jackHammer, &dynamite})
        if (*each) (*each)->SetActive(each->Get() == tool.Get());
}

// These states are more than looks: DisableTools and UpdateDrillHammerSettings read the current
// mode from them, so each mode has to set all three.
void DrillController::SetButtons(bool drillOn, bool vacuumOn, bool jackHammerOn) {
    if (drillBtn) drillBtn->interactable = drillOn;
    if (vacuumBtn) vacuumBtn->interactable = vacuumOn;
    if (jackHammerBtn) jackHammerBtn->interactable = jackHammerOn;
}

// Straightens the body and stops its turning. The freeze itself is set by ApplyConstraints, so the
// modes call SetColliders afterwards.
void DrillController::LockRotation() {
    rotationLocked_ = true;
    if (!rb) return;
    transform()->SetEulerZ(0.0f);
    rb->SetAngularVelocity(0.0f);
}

void DrillController::SetColliders(bool circle, bool box) {
    if (cc) cc->SetEnabled(circle);
    if (bc) bc->SetEnabled(box);
    ApplyConstraints();
}

void DrillController::ApplyConstraints() {
    if (!rb) return;
    // The flags are built from nothing on each call, so a freeze whose reason has gone is dropped
    // without a separate release.
    int flags = rotationLocked_ ? engine::RigidbodyConstraints2D::FreezeRotation : engine::RigidbodyConstraints2D::None;
    // Parked with nothing to stand on (the jackhammer mode stands on its tool, which is hidden), the body
    // would fall through the field while the player is in the city: it is held where it is.
    const bool standing = (cc && cc->enabled()) || (bc && bc->enabled()) ||
                          (jackHammer && jackHammer->activeInHierarchy());
    if (isForceStop && !standing) {
        flags |= engine::RigidbodyConstraints2D::FreezePosition;
        // The speed is cleared only on entering the freeze, so what the body had before parking
        // does not carry it on after release.
        if (!(rb->constraints() & engine::RigidbodyConstraints2D::FreezePosition)) rb->SetVelocity({0.0f, 0.0f});
    }
    rb->SetConstraints(flags);
}

void DrillController::SetMass(float mass) {
    if (rb) rb->SetMass(mass);
}

// Each argument picks a sound to stop. A mode passes false for its own tool's sound and leaves
// that one alone.
void DrillController::StopToolSounds(bool vacuum, bool jackHammer) {
    AudioManager* sound = AudioManager::Instance;
    if (!sound) return;
    if (vacuum) sound->PlayOrStopVacuumPumb(false);
    if (jackHammer) sound->PlayOrStopDrillHammer(false, 0.75f);
}

} // namespace game
