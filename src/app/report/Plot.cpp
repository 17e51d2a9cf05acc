// Chart furniture: axes, grid, ticks, labels, legend; lines and boxes in data units.
#include "app/report/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::report {

namespace {

// Maps data values to pixels of one fixed-size picture and draws a chart's furniture around them.
// The constructor picks the tick steps and rounds the axis ends up; X and Y then scale data into
// the area inside the margins, and the drawing calls all write to the same picture. The data goes
// first, then DrawFrame, which tells free background by its colour, then the legend on top.
// SetCategories has to come before any drawing, since it changes the x scale.
constexpr engine::Rgba kBackground{255, 255, 255, 255};
constexpr engine::Rgba kInk{30, 30, 30, 255};
constexpr engine::Rgba kGrid{225, 225, 225, 255};

// The small allowance absorbs rounding errors: a quotient of 3.0000000001 stays at 3 steps instead
// of becoming 4. The result is never less than one step.
double RoundUp(double value, double step) {
    return std::max(step, std::ceil(value / step - 1e-9) * step);
}

} // namespace

double Plot::NiceStep(double range, int count) {
    // Written as a negated comparison so that NaN is caught too, before the logarithm.
    if (!(range > 0.0) || !std::isfinite(range)) return 1.0;
    // Range 100 in 6 parts: raw is 16.7 and power 10, so 10 is too small and 20 is returned, which
    // gives 5 parts.
    const double raw = range / std::max(1, count);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10.0 * power;
}

std::string Plot::TickText(double value) {
    char text[32];
    if (std::fabs(value) >= 10000.0)
        std::snprintf(text, sizeof text, "%gk", value / 1000.0);
    else if (std::fabs(value - std::round(value)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

Plot::Plot(engine::TextPainter& text, std::string title, std::string xLabel, std::string yLabel, double xMax,
           double yMax)
    : text_(text), picture_(kChartWidth, kChartHeight, kBackground), title_(std::move(title)),
      xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)) {
    // A zero, negative or non-finite maximum becomes 1, since X and Y divide by the axis ends.
    xMax = std::isfinite(xMax) && xMax > 0.0 ? xMax : 1.0;
    yMax = std::isfinite(yMax) && yMax > 0.0 ? yMax : 1.0;
    xStep_ = NiceStep(xMax, 10);
    yStep_ = NiceStep(yMax, 6);
    xMax_ = RoundUp(xMax, xStep_);
    // The extra 5% keeps the highest value off the top edge: for 100 the step is 20, and 105
    // rounds up to 120.
    yMax_ = RoundUp(yMax * 1.05, yStep_);
}

void Plot::SetCategories(std::vector<std::string> names) {
    categories_ = std::move(names);
    // At least 1 even without names, so that X does not divide by zero.
    xMax_ = std::max<double>(1.0, static_cast<double>(categories_.size()));
    xStep_ = 1.0;
}

int Plot::X(double x) const {
    const double w = picture_.width() - left_ - right_;
    // Values beyond the axis are held to 1% outside the plot area, so stray data cannot run across
    // the picture.
    return left_ + static_cast<int>(std::lround(std::clamp(x / xMax_, -0.01, 1.01) * w));
}

int Plot::Y(double y) const {
    // Pixel rows grow downwards, so y is counted up from the bottom margin: the area is 540 - 56 -
    // 70 = 414 high, 0 lands on row 470 and yMax on row 56.
    const double h = picture_.height() - top_ - bottom_;
    return picture_.height() - bottom_ -
           static_cast<int>(std::lround(std::clamp(y / yMax_, -0.01, 1.01) * h));
}

void Plot::FillPixels(int x0, int y0, int x1, int y1, engine::Rgba color) {
    if (x0 > x1) std::swap(x0, x1);
    // Box passes the row of its lower value first, which is the larger pixel number, so the
    // corners have to be put in order here.
    if (y0 > y1) std::swap(y0, y1);
    const engine::Color c = color.ToColor();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            picture_.Blend(x, y, c);
}

void Plot::LinePixels(int x0, int y0, int x1, int y1, engine::Rgba color, int width) {
    // One step per pixel of the longer side leaves no gaps; the minimum of 1 keeps a single point
    // from dividing by zero.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    // Width 3 covers offsets -1 to 1. An even width leans right and down: width 2 covers 0 and 1.
    const int half = std::max(0, width - 1) / 2;
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (x1 - x0) * i / steps;
        const int y = y0 + (y1 - y0) * i / steps;
        for (int dy = -half; dy <= width - 1 - half; ++dy)
            for (int dx = -half; dx <= width - 1 - half; ++dx)
                picture_.Set(x + dx, y + dy, color);
    }
}

void Plot::Line(double x0, double y0, double x1, double y1, engine::Rgba color, int width) {
    LinePixels(X(x0), Y(y0), X(x1), Y(y1), color, width);
}

void Plot::Box(double x0, double y0, double x1, double y1, engine::Rgba color) {
    FillPixels(X(x0), Y(y0), X(x1), Y(y1), color);
}

void Plot::Label(int x, int y, const std::string& text, int pixels, engine::Rgba color, bool upwards) {
    engine::Bitmap line = text_.Render(text, pixels, color);
    if (line.empty()) return;
    if (upwards) {
        line = engine::RotateLeft(line);
        engine::BlendBitmap(picture_, line, x - line.width() / 2, y);
        return;
    }
    engine::BlendBitmap(picture_, line, x - line.width() / 2, y);
}

void Plot::DrawFrame() {
    const int x0 = X(0.0), x1 = X(xMax_), y0 = Y(0.0), y1 = Y(yMax_);
    // The grid goes under the data: only where nothing has been drawn yet.
    for (double v = yStep_; v <= yMax_ + 1e-9; v += yStep_) {
        const int y = Y(v);
        for (int x = x0; x <= x1; ++x)
            if (picture_.Get(x, y) == kBackground) picture_.Set(x, y, kGrid);
    }
    LinePixels(x0, y0, x1, y0, kInk, 2);
    LinePixels(x0, y0, x0, y1, kInk, 2);
    // The allowance keeps the last tick when repeated adding of the step ends a hair above yMax_.
    for (double v = 0.0; v <= yMax_ + 1e-9; v += yStep_) {
        const int y = Y(v);
        LinePixels(x0 - 6, y, x0, y, kInk, 1);
        const std::string tick = TickText(v);
        const auto [w, h] = text_.Measure(tick, 14);
        text_.Draw(picture_, x0 - 10 - w, y - h / 2, tick, 14, kInk);
    }
    if (categories_.empty()) {
        for (double v = 0.0; v <= xMax_ + 1e-9; v += xStep_) {
            const int x = X(v);
            LinePixels(x, y0, x, y0 + 6, kInk, 1);
            Label(x, y0 + 9, TickText(v), 14, kInk);
        }
    } else {
        for (size_t i = 0; i < categories_.size(); ++i)
            Label(X(static_cast<double>(i) + 0.5), y0 + 9, categories_[i], 14, kInk);
    }
    Label((x0 + x1) / 2, picture_.height() - 30, xLabel_, 16, kInk);
    const auto [w, h] = text_.Measure(yLabel_, 16);
    // Turned text is as tall as it was wide, so starting w / 2 above the axis middle centres it
    // there.
    Label(14 + h / 2, (y0 + y1) / 2 - w / 2, yLabel_, 16, kInk, true);
    Label(picture_.width() / 2, 14, title_, 22, kInk);
}

void Plot::DrawLegend(const std::vector<LegendEntry>& entries) {
    int width = 0;
    for (const LegendEntry& e : entries)
        width = std::max(width, text_.Measure(e.label, 14).first);
    const int rowHeight = 20;
    // 34 pixels for the colour mark and its gaps before the text, and 10 after the longest label.
    const int boxW = width + 44;
    const int boxH = static_cast<int>(entries.size()) * rowHeight + 10;
    const int x = X(xMax_) - boxW - 8;
    const int y = Y(yMax_) + 8;
    FillPixels(x, y, x + boxW, y + boxH, {255, 255, 255, 230});
    LinePixels(x, y, x + boxW, y, kGrid, 1);
    LinePixels(x, y + boxH, x + boxW, y + boxH, kGrid, 1);
    LinePixels(x, y, x, y + boxH, kGrid, 1);
    LinePixels(x + boxW, y, x + boxW, y + boxH, kGrid, 1);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int ry = y + 6 + static_cast<int>(i) * rowHeight;
        if (entries[i].box)
            FillPixels(x + 8, ry + 3, x + 26, ry + 14, entries[i].color);
        else
            LinePixels(x + 8, ry + 9, x + 26, ry + 9, entries[i].color, 3);
        text_.Draw(picture_, x + 34, ry, entries[i].label, 14, kInk);
    }
}

} // namespace app::report
