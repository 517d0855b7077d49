// Runs before the game's main: the data folder (the preference store and the analytics lines) is
// mounted on IndexedDB and read back from it first. Without IndexedDB (a private window that refuses
// it) the game still starts, on a folder that lasts as long as the page.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  if (typeof indexedDB === 'undefined') {
    console.warn('[STORAGE] no IndexedDB here: this game will not be kept');
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('crateworks-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('[STORAGE] the saved data could not be read: ' + err);
    removeRunDependency('crateworks-data');
  });
});

// The page's ?config= address reaches the service layer as the desktop's environment variable does.
Module['preRun'].push(function () {
  if (Module['configUrl']) ENV['CRATEWORKS_CONFIG_URL'] = Module['configUrl'];
});
