#pragma once
// ElementPose: how the interface elements above one element scale and turn it. Each element's Transform
// scale (a pulse, a pop-in) and z angle (a wheel) act on it and on everything it holds, about its rect's
// pivot; layout and hit-testing keep to the upright rects. The interface pass draws by it and the screen
// reader reports by it, so the two always agree.
//
// The pose is a map of canvas points: p -> offset + Rotate(turn, p * scale), the turn in degrees
// counter-clockwise.

#include "engine/core/Math.h"
#include "engine/input/Rect.h"

#include <cmath>
#include <numbers>

namespace engine {

struct ElementPose {
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
    float turn = 0.0f;

    Vector2 Map(Vector2 p) const {
        const Vector2 q = p * scale;
        if (turn == 0.0f) return offset + q;
        const float a = turn * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(a), s = std::sin(a);
        return offset + Vector2(q.x * c - q.y * s, q.x * s + q.y * c);
    }

    // Adds an element's own scale and z angle (degrees) about its pivot, the point `pivotLocal` of its
    // upright rect.
    void Enter(Vector2 pivotLocal, Vector3 ownScale, float ownTurn) {
        const bool turned = ownTurn != 0.0f && ownTurn != 360.0f;
        if (ownScale.x == 1.0f && ownScale.y == 1.0f && !turned) return;
        const Vector2 pivot = Map(pivotLocal);
        const Vector2 k(ownScale.x, ownScale.y);
        if (!turned && turn == 0.0f) {
            offset = pivot + (offset - pivot) * k;
            scale *= k;
            return;
        }
        scale *= k;
        if (turned) turn = std::fmod(turn + ownTurn, 360.0f);
        offset = Vector2(0.0f);
        offset = pivot - Map(pivotLocal);
    }

    // An upright rect as this pose places it, while it does not turn.
    Rect MapUpright(const Rect& r) const {
        return {offset.x + r.x * scale.x, offset.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
    }
};

} // namespace engine
