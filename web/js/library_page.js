// Sound through Web Audio, vibration, the safe area and the page's marks.
mergeInto(LibraryManager.library, {
  $CrateworksAudio: {context: null, buffers: {}, voices: {}, next: 1},
  // The context starts suspended; browsers let it run only after a touch, a click or a key.
  cw_audio_open__deps: ['$CrateworksAudio'],
  cw_audio_open: function () {
    var a = CrateworksAudio;
    var Context = typeof AudioContext !== 'undefined' ? AudioContext :
                  (typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null);
    if (!Context) return 0;
    try { a.context = new Context(); } catch (e) { return 0; }
    var unlock = function () {
      if (a.context.state !== 'running') a.context.resume();
    };
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
      document.addEventListener(name, unlock, {capture: true, passive: true});
    });
    return 1;
  },
  cw_audio_running__deps: ['$CrateworksAudio'],
  cw_audio_running: function () {
    return CrateworksAudio.context && CrateworksAudio.context.state === 'running' ? 1 : 0;
  },
  // A voice that plays once the clip is decoded; 0 when the clip can't be read.
  cw_audio_play__deps: ['$CrateworksAudio', '$FS'],
  cw_audio_play: function (pathPtr, loop, volume) {
    var a = CrateworksAudio;
    if (!a.context) return 0;
    var path = UTF8ToString(pathPtr);
    var buffer = a.buffers[path];
    if (!buffer) {
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { return 0; }
      buffer = a.buffers[path] = a.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
    }
    var id = a.next++;
    var voice = {gain: a.context.createGain(), source: null, stopped: false, ended: false};
    voice.gain.gain.value = volume;
    voice.gain.connect(a.context.destination);
    a.voices[id] = voice;
    buffer.then(function (decoded) {
      if (voice.stopped) return;
      var source = a.context.createBufferSource();
      source.buffer = decoded;
      source.loop = !!loop;
      source.connect(voice.gain);
      source.onended = function () { voice.ended = true; };
      source.start();
      voice.source = source;
    }, function () { voice.ended = true; });
    return id;
  },
  cw_audio_stop__deps: ['$CrateworksAudio'],
  cw_audio_stop: function (id) {
    var v = CrateworksAudio.voices[id];
    if (!v) return;
    v.stopped = true;
    if (v.source) try { v.source.stop(); } catch (e) {}
    v.gain.disconnect();
    delete CrateworksAudio.voices[id];
  },
  cw_audio_volume__deps: ['$CrateworksAudio'],
  cw_audio_volume: function (id, volume) {
    var v = CrateworksAudio.voices[id];
    if (v) v.gain.gain.value = volume;
  },
  cw_audio_playing__deps: ['$CrateworksAudio'],
  cw_audio_playing: function (id) {
    var v = CrateworksAudio.voices[id];
    return v && !v.ended ? 1 : 0;
  },

  cw_vibrate: function (ms) {
    if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(ms);
  },

  // The safe area's insets in CSS pixels (left, right, top, bottom), read from the page's probe element
  // whose padding is env(safe-area-inset-*).
  cw_safe_insets: function (out) {
    var probe = document.getElementById('safe-area');
    var s = probe ? getComputedStyle(probe) : null;
    var read = function (name) { return s ? parseFloat(s[name]) || 0 : 0; };
    HEAPF32[(out >> 2) + 0] = read('paddingLeft');
    HEAPF32[(out >> 2) + 1] = read('paddingRight');
    HEAPF32[(out >> 2) + 2] = read('paddingTop');
    HEAPF32[(out >> 2) + 3] = read('paddingBottom');
  },

  // Named moments the page's tests and timings read (performance marks, and window.crateworks).
  cw_mark: function (namePtr) {
    var name = UTF8ToString(namePtr);
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('crateworks-' + name);
    if (typeof window !== 'undefined') {
      window.crateworks = window.crateworks || {};
      window.crateworks.marks = window.crateworks.marks || {};
      window.crateworks.marks[name] = performance.now();
    }
  },
});
