#pragma once
// The tween factories: one call starts a tween and returns its handle (Tween.h) for chaining. Every
// duration is in seconds (of scaled time unless SetUpdate(true)); a new tween first moves in the next
// frame's tween pass and reads its start value when it begins to play (after its delay). Main thread,
// with an Engine running.
//
// Transform tweens take a live Transform (not null); their target is its GameObject, and they end
// silently when that object is destroyed. The generic tweens take a target that guards the getter and
// setter: once it is destroyed they are never called again; pass nullptr when nothing can go away.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Object;
class Transform;

// Position, world space, from where it is to `end`; MoveX/MoveY change that axis only.
Tween TweenMove(Transform* transform, const Vector3& end, float duration);
Tween TweenMoveX(Transform* transform, float endX, float duration);
Tween TweenMoveY(Transform* transform, float endY, float duration);
// Position relative to the parent.
Tween TweenLocalMove(Transform* transform, const Vector3& end, float duration);
Tween TweenLocalMoveX(Transform* transform, float endX, float duration);
Tween TweenLocalMoveY(Transform* transform, float endY, float duration);
// Local scale, to a vector or to the same value on every axis.
Tween TweenScale(Transform* transform, const Vector3& end, float duration);
Tween TweenScale(Transform* transform, float end, float duration);
// Local z angle in degrees, counted from the current one (0 to 360) to `endDegrees` along the numbers:
// from 0 to 720 is two turns anticlockwise, from 350 to 10 turns back 340 degrees.
Tween TweenRotateZ(Transform* transform, float endDegrees, float duration);
// Local position to `endLocal` while hopping `numJumps` times (at least 1), each arc `jumpPower` units
// above the straight path at its top. The ease shapes the path along the ground; the arcs are parabolas
// in time, so the hops land when they should whatever the ease.
Tween TweenLocalJump(Transform* transform, const Vector3& endLocal, float jumpPower, int numJumps,
                     float duration);
// Local scale swings around its start by `punch` (a decaying wobble of about vibrato x duration swings),
// ending exactly on the start scale. elasticity 0..1: how far the swings go the other way (0: not at all).
// Starts with Ease::Linear.
Tween TweenPunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
// Local position shakes in the x-y plane by up to `strength` units (per axis with the Vector2 form),
// about vibrato x duration times, fading out and ending exactly at the start. randomness 0..180: how
// far in degrees each shake may turn away from the opposite of the one before. The path is drawn from
// engine::Random when the tween is made, so a run repeats for the same seed. Starts with Ease::Linear.
Tween TweenShakePosition(Transform* transform, float duration, float strength, int vibrato = 10,
                         float randomness = 90.0f);
Tween TweenShakePosition(Transform* transform, float duration, const Vector2& strength, int vibrato = 10,
                         float randomness = 90.0f);
// The local rotation shakes about z by up to `strength` degrees, back and forth, and ends exactly as it
// began; randomness 0..180 shortens some swings (at 180, down to none). Starts with Ease::Linear.
Tween TweenShakeRotation(Transform* transform, float duration, float strength, int vibrato = 10,
                         float randomness = 90.0f);

// Any colour (sprite, image, text), read through getter and written through setter.
Tween TweenColor(Ref<Object> target, std::function<Color()> getter, std::function<void(Color)> setter,
                 const Color& end, float duration);
// The alpha of such a colour only; the other channels are read fresh on every write.
Tween TweenFade(Ref<Object> target, std::function<Color()> getter, std::function<void(Color)> setter,
                float endAlpha, float duration);
// Any 2D or 3D vector (a RectTransform's anchoredPosition, an offset).
Tween TweenVector2(Ref<Object> target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                   const Vector2& end, float duration);
Tween TweenVector3(Ref<Object> target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   const Vector3& end, float duration);
// A number from `from` to `to`, handed to onValue on every pass (a counter, a fill amount). The target
// may be nullptr for a tween that belongs to nothing.
// Any float field, read through getter when the tween begins to play (after its delay).
Tween TweenFloat(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter,
                 float end, float duration);
Tween TweenFloat(Ref<Object> target, float from, float to, float duration,
                 std::function<void(float)> onValue);

// Calls fn once after `seconds` (of real time when realTime). The handle kills it; KillTweens finds it by
// its target, and it is dropped without calling fn when its target is destroyed.
Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime = false);
Tween DelayedCall(Ref<Object> target, float seconds, std::function<void()> fn, bool realTime = false);

// Kills every active tween (and delayed call) of a target; complete: each first jumps to its final value
// and fires OnComplete. Returns how many. A transform stands for its GameObject.
int KillTweens(const Object* target, bool complete = false);
int KillTweens(const Transform* transform, bool complete = false);
// Every active tween, targeted or not (for instance before leaving a screen). Returns how many.
int KillAllTweens(bool complete = false);

} // namespace engine
