// The remote configuration document through the browser's fetch: one GET with a deadline for the whole
// answer and a cap on the body's bytes; redirects are refused, as on the desktop.
mergeInto(LibraryManager.library, {
  $CrateworksFetches: {next: 1, entries: {}},
  // Kinds: 0 running, 1 body, 2 HTTP status (in `status`), 3 too large, 4 failed (message), 5 deadline,
  // 6 no fetch in this environment.
  cw_fetch_begin__deps: ['$CrateworksFetches'],
  cw_fetch_begin: function (urlPtr, userPtr, passwordPtr, maxBytes, timeoutMs) {
    var f = CrateworksFetches;
    var id = f.next++;
    var entry = {kind: 0, status: 0, text: ''};
    f.entries[id] = entry;
    if (typeof fetch !== 'function' || typeof AbortController !== 'function') {
      entry.kind = 6;
      return id;
    }
    var controller = new AbortController();
    entry.controller = controller;
    var timedOut = false;
    var timer = setTimeout(function () { timedOut = true; controller.abort(); }, Math.max(1, timeoutMs));
    var headers = {};
    if (userPtr) headers['Authorization'] = 'Basic ' + btoa(UTF8ToString(userPtr) + ':' + UTF8ToString(passwordPtr));
    var done = function (kind, text, status) {
      clearTimeout(timer);
      if (entry.kind === 0) { entry.kind = kind; entry.text = text || ''; entry.status = status || 0; }
    };
    fetch(UTF8ToString(urlPtr), {signal: controller.signal, redirect: 'manual', cache: 'no-store',
                                 credentials: 'omit', headers: headers})
      .then(function (response) {
        if (response.type === 'opaqueredirect') return done(2, '', 0);
        if (response.status !== 200) return done(2, '', response.status);
        var reader = response.body.getReader();
        var parts = [];
        var total = 0;
        var pump = function () {
          return reader.read().then(function (step) {
            if (step.done) {
              var bytes = new Uint8Array(total);
              var at = 0;
              parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
              return done(1, new TextDecoder().decode(bytes));
            }
            total += step.value.length;
            if (total > maxBytes) { controller.abort(); return done(3); }
            parts.push(step.value);
            return pump();
          });
        };
        return pump();
      })
      .catch(function (e) { done(timedOut ? 5 : 4, String(e && e.message || e)); });
    return id;
  },
  cw_fetch_kind__deps: ['$CrateworksFetches'],
  cw_fetch_kind: function (id) {
    var e = CrateworksFetches.entries[id];
    return e ? e.kind : 4;
  },
  cw_fetch_status__deps: ['$CrateworksFetches'],
  cw_fetch_status: function (id) {
    var e = CrateworksFetches.entries[id];
    return e ? e.status : 0;
  },
  // The body or the message, once; the entry is forgotten.
  cw_fetch_take__deps: ['$CrateworksFetches'],
  cw_fetch_take: function (id) {
    var e = CrateworksFetches.entries[id];
    delete CrateworksFetches.entries[id];
    return allocateUTF8(e ? e.text : '');
  },
  cw_fetch_abandon__deps: ['$CrateworksFetches'],
  cw_fetch_abandon: function (id) {
    var e = CrateworksFetches.entries[id];
    delete CrateworksFetches.entries[id];
    if (e && e.controller) e.controller.abort();
  },
});
