// The copy of the data folder to IndexedDB. An ordinary copy is one FS.syncfs at a time, whose writes
// start only after it has read what is stored (asynchronously). A closing tab may be torn down before
// that, so an urgent copy puts every file of the folder in one transaction before it returns. The game
// polls for the end of all copies running.
mergeInto(LibraryManager.library, {
  $CrateworksStorage: {inFlight: 0, failed: false, result: 0, error: '', stored: null},
  $CrateworksStorageEnd__deps: ['$CrateworksStorage'],
  $CrateworksStorageEnd: function (err) {
    var s = CrateworksStorage;
    if (err) {
      s.failed = true;
      s.error = String((err && (err.message || err.name)) || err);
    }
    if (--s.inFlight === 0) {
      s.result = s.failed ? 2 : 1;
      s.failed = false;
    }
  },
  // The paths in the folder now, which a copy that just ended has stored (those written since, too:
  // removing one of them later from the stored folder does no harm).
  $CrateworksStoredPaths__deps: ['$FS', '$IDBFS'],
  $CrateworksStoredPaths: function () {
    var paths = [];
    Object.keys(IDBFS.dbs).forEach(function (mountpoint) {
      IDBFS.getLocalSet(FS.lookupPath(mountpoint).node.mount, function (err, set) {
        if (!err) paths = paths.concat(Object.keys(set.entries));
      });
    });
    return paths;
  },
  cw_storage_begin__deps: ['$CrateworksStorage', '$CrateworksStorageEnd', '$CrateworksStoredPaths', '$FS'],
  cw_storage_begin: function () {
    var s = CrateworksStorage;
    if (s.inFlight) return 0;
    s.inFlight = 1;
    s.result = 0;
    try {
      FS.syncfs(false, function (err) {
        if (!err) s.stored = CrateworksStoredPaths();
        CrateworksStorageEnd(err);
      });
    } catch (e) {
      CrateworksStorageEnd(e);
    }
    return 1;
  },
  cw_storage_flush__deps: ['$CrateworksStorage', '$CrateworksStorageEnd', '$FS', '$IDBFS', 'cw_storage_begin'],
  cw_storage_flush: function (folderPtr) {
    var s = CrateworksStorage;
    var mount, db;
    try {
      mount = FS.lookupPath(UTF8ToString(folderPtr)).node.mount;
      db = IDBFS.dbs[mount.mountpoint];
    } catch (e) {
      db = null;
    }
    if (!db) return _cw_storage_begin(); // not opened yet: nothing of it can be stored sooner
    var local = null;
    IDBFS.getLocalSet(mount, function (err, set) { local = err ? null : set; });
    if (!local) return _cw_storage_begin();
    s.inFlight++;
    s.result = 0;
    var paths = Object.keys(local.entries).sort(); // folders before what they hold
    var ended = false;
    function end(err) {
      if (ended) return;
      ended = true;
      if (!err) s.stored = paths;
      CrateworksStorageEnd(err);
    }
    var transaction = null;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      transaction.oncomplete = function () { end(null); };
      transaction.onabort = function () { end(transaction.error || 'the copy was aborted'); };
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) throw err;
          store.put(entry, path);
        });
      });
      if (s.stored) {
        s.stored.filter(function (path) { return !local.entries[path]; }).sort().reverse()
          .forEach(function (path) { store.delete(path); });
      }
      if (transaction.commit) transaction.commit(); // sent now, not when this task ends
    } catch (e) {
      try { if (transaction) transaction.abort(); } catch (ignored) {}
      end(e); // nothing of it is stored: a transaction is whole or nothing
    }
    return 1;
  },
  // 0 while a copy runs or none ended since the last call, 1 stored, 2 failed.
  cw_storage_take_result__deps: ['$CrateworksStorage'],
  cw_storage_take_result: function () {
    var r = CrateworksStorage.result;
    CrateworksStorage.result = 0;
    return r;
  },
  cw_storage_error__deps: ['$CrateworksStorage'],
  cw_storage_error: function () {
    return allocateUTF8(CrateworksStorage.error || 'unknown error');
  },
});
