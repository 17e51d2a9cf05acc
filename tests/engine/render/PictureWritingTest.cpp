// Writing a picture to disk: whole or not at all. A full disk (a file size limit stands in for it), a
// device, a folder or a missing folder is a warning naming the file and why, and leaves no empty or partial
// picture behind, nor a stray temporary file; an older picture at the path stays as it was.
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include "engine/render/Bitmap.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::Bitmap;
using testing::HasSubstr;

class PictureWriting : public testing_support::EngineFixture {
protected:
    // Noise does not compress: its PNG is about as large as its pixels.
    static Bitmap Noise(int size) {
        Bitmap b(size, size);
        uint32_t state = 12345;
        for (engine::Rgba& p : b.pixels()) {
            state = state * 1664525u + 1013904223u;
            p = {uint8_t(state >> 24), uint8_t(state >> 16), uint8_t(state >> 8), 255};
        }
        return b;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    testing_support::TempFolder temp{"dv-pictures"};
    fs::path folder = temp.path();
};

TEST_F(PictureWriting, AFailedWriteIsAWarningAndLeavesNoPictureOrAnOlderOneUntouched) {
    const Bitmap picture = Noise(200);
    const fs::path kept = folder / "kept.png";
    std::ofstream(kept) << "an older picture";
    fs::create_directories(folder / "a folder.png");
    struct Case {
        std::string path;
        std::string reason;
        bool fullDisk;
    };
    const Case cases[] = {
        {"/dev/full", "it is not a regular file", false},
        {(folder / "a folder.png").string(), "it is a folder", false},
        {(folder / "no such folder" / "x.png").string(), "cannot make a file in its folder", false},
        {(folder / "new.png").string(), "cannot write it (File too large)", true},
        {kept.string(), "cannot write it (File too large)", true},
    };
    for (const Case& c : cases) {
        ClearLog();
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        if (c.fullDisk) {
            // Room for a few kilobytes only: the picture's writes fail part way, as on a full disk.
            rlimit small = saved;
            small.rlim_cur = 16 * 1024;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        const bool written = picture.SavePng(c.path);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        EXPECT_FALSE(written) << c.path;
        EXPECT_EQ(CountLogged("cannot write " + c.path + ": " + c.reason), 1) << c.path;
        EXPECT_EQ(logLines().size(), 1u) << c.path;
    }
    EXPECT_EQ(Read(kept), "an older picture");
    EXPECT_THAT(Files(), testing::ElementsAre("a folder.png", "kept.png")) << "no partial or temporary file";
    struct stat info {};
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device is left as it was";
}

TEST_F(PictureWriting, AWrittenPictureReplacesTheOldOneWholeAndReadableByAll) {
    const fs::path file = folder / "shot.png";
    std::ofstream(file) << "an older picture";
    ASSERT_TRUE(Noise(64).SavePng(file.string()));
    const std::string png = Read(file);
    ASSERT_GT(png.size(), 64u * 64u * 3u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << "the file ends with the picture's last chunk";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read);
    EXPECT_THAT(Files(), testing::ElementsAre("shot.png"));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(PictureWriting, APictureReadsBackPixelForPixelWithAPaletteWhenItIsOpaqueAndHasFewColours) {
    // A 40 x 30 picture of `colours` opaque colours in stripes, with one pixel changed at the end.
    auto stripes = [](int colours, engine::Rgba last) {
        Bitmap b(40, 30);
        int i = 0;
        for (engine::Rgba& p : b.pixels()) {
            const int c = i++ * 7 % colours;
            p = {uint8_t(c * 37), uint8_t(c / 7 * 11), uint8_t(c % 5 * 50), 255};
        }
        b.at(39, 29) = last;
        return b;
    };
    struct Case {
        const char* name;
        Bitmap picture;
        int colourType; // in the PNG header: 3 a palette, 6 RGBA
    };
    const std::vector<Case> cases = {
        {"one colour", Bitmap(5, 3, {10, 20, 30, 255}), 3},
        {"256 colours", stripes(256, {0, 0, 0, 255}), 3},
        {"257 colours", stripes(256, {1, 2, 3, 255}), 6},
        {"a see-through pixel", stripes(10, {0, 0, 0, 128}), 6},
        {"clear", Bitmap(4, 4), 6},
        {"noise", Noise(32), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "picture.png";
        ASSERT_TRUE(c.picture.SavePng(file.string()));
        const std::string png = Read(file);
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(int(uint8_t(png[25])), c.colourType);
        std::string why;
        const Bitmap back = Bitmap::LoadPng(file.string(), &why);
        EXPECT_EQ(why, "");
        ASSERT_EQ(back.width(), c.picture.width());
        ASSERT_EQ(back.height(), c.picture.height());
        EXPECT_TRUE(back.pixels() == c.picture.pixels());
    }
    std::string why;
    EXPECT_TRUE(Bitmap::LoadPng((folder / "none.png").string(), &why).empty());
    EXPECT_NE(why, "");
    EXPECT_TRUE(logLines().empty());
}

} // namespace
