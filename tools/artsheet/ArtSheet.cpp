// drillville_artsheet: paints the game's sprites and writes a contact sheet of all of them, and
// optionally a mock scene of the mine and a close-up of the upgrade tiers, so the art can be judged by
// eye. Prints how long MakeArt took.
#include "Scene.h"
#include "Sheet.h"
#include "Tiers.h"

#include "content/art/Art.h"
#include "engine/render/Sprite.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: drillville_artsheet <sheet.png> [scene.png [tiers.png]]\n");
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    content::MakeArt();
    const double first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Again from an empty library, as a test run or a restart paints it.
    constexpr int kRuns = 5;
    start = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
        engine::SpriteLibrary::Clear();
        content::MakeArt();
    }
    const double again = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRuns;
    std::printf("MakeArt: %zu sprites in %.1f ms (first call), %.1f ms (average of %d more)\n",
                engine::SpriteLibrary::size(), first, again, kRuns);
    if (!artsheet::WriteSheet(argv[1])) return 1;
    if (argc > 2 && !artsheet::WriteScene(argv[2])) return 1;
    if (argc > 3 && !artsheet::WriteTiers(argv[3])) return 1;
    return 0;
}
