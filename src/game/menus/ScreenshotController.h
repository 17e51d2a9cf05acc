#pragma once
// ScreenshotController: the T key of an attached keyboard saves a picture of the screen as
// "text_<n>.png", n a random whole number from 100 to 999, into the screenshots folder of the data folder,
// and logs "Take screen: " with the file name. It lives for the whole run.

#include "engine/core/Component.h"

#include <string>

namespace game {

class ScreenshotController : public engine::Component {
public:
    // "text_{0}.png" with n for {0}.
    static std::string FileName(int n);

protected:
    void Update() override;
};

} // namespace game
