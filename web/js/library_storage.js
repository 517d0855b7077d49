// The copy of the data folder to IndexedDB: one FS.syncfs at a time; the game polls for its end.
mergeInto(LibraryManager.library, {
  $CrateworksStorage: {inFlight: false, result: 0, error: ''},
  cw_storage_begin__deps: ['$CrateworksStorage', '$FS'],
  cw_storage_begin: function () {
    var s = CrateworksStorage;
    if (s.inFlight) return 0;
    s.inFlight = true;
    s.result = 0;
    try {
      FS.syncfs(false, function (err) {
        s.inFlight = false;
        s.result = err ? 2 : 1;
        s.error = err ? String((err && (err.message || err.name)) || err) : '';
      });
    } catch (e) {
      s.inFlight = false;
      s.result = 2;
      s.error = String(e && e.message || e);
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
