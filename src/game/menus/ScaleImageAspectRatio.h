#pragma once
// ScaleImageAspectRatio: the size at which a picture fits into a box while keeping its proportions (the
// achievement toast's icon). A picture wider than the box is brought to its width, then one still taller
// than the box to its height; the result drops the fractions. A picture that already fits keeps its size.

namespace game {

struct ResultImageAspectRatio {
    int width = 0;
    int height = 0;
    friend bool operator==(const ResultImageAspectRatio&, const ResultImageAspectRatio&) = default;
};

class ScaleImageAspectRatio {
public:
    // w, h: the picture's size; maxWidth, maxHeight: the box. 128 x 64 in 35 x 35 gives 35 x 17.
    static ResultImageAspectRatio Scale(float w, float h, int maxWidth, int maxHeight);
};

} // namespace game
