#pragma once
// PageStorage: in the browser the data folder is a file system in the page's memory that the page copies
// to the browser's IndexedDB (web/save.js). Watch tells the page after every write to the save, and the
// page copies it within a quarter of a second (at once while the tab is being hidden or closed). Outside
// the browser the files are on a disk already, and Watch does nothing.

namespace engine {

class PageStorage {
public:
    PageStorage() = delete;

    static void Watch();
};

} // namespace engine
