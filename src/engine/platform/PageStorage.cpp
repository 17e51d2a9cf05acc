// Tells the page to copy the save to lasting storage after each write (the browser build only).
#include "engine/platform/PageStorage.h"

#include "engine/store/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PageStorage::Watch() {
#ifdef __EMSCRIPTEN__
    PlayerPrefs::SetWriteListener([] {
        EM_ASM({
            if (Module.saveWritten) Module.saveWritten();
        });
    });
#endif
}

} // namespace engine
