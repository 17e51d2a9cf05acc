// The browser build's save. The data folder /save is a file system in the page's memory, filled from the
// browser's IndexedDB before the game starts and copied back to it soon after every write the game makes
// (the engine calls Module.saveWritten): a quarter of a second after it, at once while the tab is being
// hidden or closed. A copy is one IndexedDB transaction of whole files, made between two frames, so what
// IndexedDB holds is always a save as it stood after some write.
//
// One tab plays a save at a time: the game starts only once this tab holds the page's lock on it (Web
// Locks, "drillville-save"). A second tab says so and waits, and starts by itself, on the save as the
// first one left it, once that one is closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.DRILLVILLE_ASSETS = '/assets';
  ENV.DRILLVILLE_FONT_DIR = '/fonts';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');

  var show = function (text) {
    var note = document.getElementById('note');
    if (note) note.textContent = text;
  };
  var load = function () {
    addRunDependency('drillville-save');
    FS.syncfs(true, function (err) {
      if (err) console.warn('drillville: the browser storage could not be read (' + err + '); a new game starts');
      removeRunDependency('drillville-save');
    });
  };
  if (!navigator.locks) {
    console.warn('drillville: this browser has no Web Locks; a second tab would not be stopped');
    load();
    return;
  }
  addRunDependency('drillville-lock');
  var hold = function () {
    load(); // before the lock's own dependency goes, or the game would start on an empty folder
    removeRunDependency('drillville-lock');
    return new Promise(function () {}); // held for as long as this tab lives
  };
  navigator.locks.request('drillville-save', { ifAvailable: true }, function (lock) {
    if (lock) return hold();
    Module.otherTab = true;
    show('Drillville is already open in another tab. Close it, and the game goes on here.');
    console.log('drillville: another tab is playing this save; waiting for it to close');
    navigator.locks.request('drillville-save', function () {
      Module.otherTab = false;
      show('');
      console.log('drillville: the other tab has closed; starting');
      return hold();
    });
  });
});

(function () {
  var timer = null;
  var copying = false;
  var again = false;
  // The time of the oldest write that no copy has taken yet; each copy records how long its oldest write
  // waited to be in IndexedDB (Module.saveCopyWaits, the last 100, and the longest, Module.saveCopyWaitMax).
  var firstUncopied = null;
  Module.saveCopyWaits = [];
  Module.saveCopyWaitMax = 0;
  var copy = function () {
    if (timer) { clearTimeout(timer); timer = null; }
    if (copying) { again = true; return; }
    copying = true;
    var oldest = firstUncopied;
    firstUncopied = null;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) {
        console.warn('drillville: the save could not be copied to the browser storage (' + err + ')');
        // Tried again in a second (a full storage may have room by then), with the writes it missed.
        if (oldest !== null && (firstUncopied === null || oldest < firstUncopied)) firstUncopied = oldest;
        if (!timer) timer = setTimeout(copy, 1000);
      } else {
        Module.saveCopies = (Module.saveCopies || 0) + 1;
        if (oldest !== null) {
          var waited = performance.now() - oldest;
          Module.saveCopyWaits.push(waited);
          if (Module.saveCopyWaits.length > 100) Module.saveCopyWaits.shift();
          Module.saveCopyWaitMax = Math.max(Module.saveCopyWaitMax, waited);
        }
      }
      if (again) { again = false; copy(); }
    });
  };
  Module.saveWritten = function () {
    if (firstUncopied === null) firstUncopied = performance.now();
    // A hidden tab's timers may wait a second or more: copy at once then.
    if (document.visibilityState === 'hidden') copy();
    else if (!timer) timer = setTimeout(copy, 250);
  };
  var flushNow = function () { if (timer || again) copy(); };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flushNow();
  });
  window.addEventListener('pagehide', flushNow);
})();
