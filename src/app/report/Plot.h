#pragma once
// Plot: one chart picture with a title, a plot area, axes with ticks and labels, and a legend; the charts
// of the pacing report draw their data into it in data units.

#include "engine/render/Bitmap.h"
#include "engine/render/TextPainter.h"

#include <string>
#include <utility>
#include <vector>

namespace app::report {

inline constexpr int kChartWidth = 960;
inline constexpr int kChartHeight = 540;

struct LegendEntry {
    std::string label;
    engine::Rgba color;
    bool box = true; // a filled box; false: a short line
};

class Plot {
public:
    // A picture of kChartWidth x kChartHeight; the plot area covers x 0..xMax and y 0..yMax (each made at
    // least a little above 0), rounded up to the next tick.
    Plot(engine::TextPainter& text, std::string title, std::string xLabel, std::string yLabel, double xMax,
         double yMax);

    // Categories along x instead of numbers: category i spans i..i+1 (xMax becomes their count).
    void SetCategories(std::vector<std::string> names);
    // Draws the grid, the axes, their ticks and labels, and the title (call after the data: they go over it).
    void DrawFrame();
    void DrawLegend(const std::vector<LegendEntry>& entries);

    double xMax() const { return xMax_; }
    double yMax() const { return yMax_; }
    int X(double x) const;
    int Y(double y) const;

    // In data units.
    void Line(double x0, double y0, double x1, double y1, engine::Rgba color, int width = 2);
    void Box(double x0, double y0, double x1, double y1, engine::Rgba color);
    // In pixels.
    void FillPixels(int x0, int y0, int x1, int y1, engine::Rgba color);
    void LinePixels(int x0, int y0, int x1, int y1, engine::Rgba color, int width);
    // A text whose centre is at pixel x, top at pixel y; `upwards` turns it to read bottom to top.
    void Label(int x, int y, const std::string& text, int pixels, engine::Rgba color, bool upwards = false);

    engine::Bitmap& picture() { return picture_; }
    engine::TextPainter& text() { return text_; }

    // A tick step of 1, 2 or 5 times a power of ten that cuts `range` into at most about `count` parts.
    static double NiceStep(double range, int count);
    // A tick's text: whole numbers, thousands as "12k" from 10000 on.
    static std::string TickText(double value);

private:
    engine::TextPainter& text_;
    engine::Bitmap picture_;
    std::string title_, xLabel_, yLabel_;
    double xMax_ = 1.0, yMax_ = 1.0, xStep_ = 1.0, yStep_ = 1.0;
    std::vector<std::string> categories_;
    int left_ = 90, right_ = 30, top_ = 56, bottom_ = 70;
};

} // namespace app::report
