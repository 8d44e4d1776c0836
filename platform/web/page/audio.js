// The page's side of sound: Web Audio, unlocked by the player's first tap or key, each of the game's
// sounds one buffer (asked of the game once unlocked), at most one voice a sound. Everything stands
// still while the game pauses it all or the page is hidden.
var VKWeb = VKWeb || {};
VKWeb.audio = (function () {
  'use strict';
  let audio = null, master = null, volume = 1, allPaused = false, voicesStarted = 0;
  const sounds = new Map();  // name -> {data: Float32Array, rate, buffer}
  const voices = new Map();  // name -> {src, startedAt, offset, loop, paused, duration}

  function unlock() {
    try {
      if (!audio) {
        const AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        audio = new AC();
        master = audio.createGain();
        master.gain.value = volume;
        master.connect(audio.destination);
        sounds.forEach(function (s) {
          s.buffer = audio.createBuffer(1, s.data.length, s.rate);
          s.buffer.getChannelData(0).set(s.data);
          s.data = null;
        });
      }
      if (audio.state !== 'running' && !allPaused && !document.hidden) audio.resume();
    } catch (e) { /* no sound on this page */ }
  }
  // A sound not handed over yet is asked of the game now (once the audio is unlocked: before, nothing
  // plays).
  function soundOf(name) {
    if (audio && !sounds.has(name)) Module.ccall('vk_web_sound', null, ['string'], [name]);
    return sounds.get(name);
  }
  function start(name, offset, loop) {
    const s = soundOf(name);
    if (!audio || !s || !s.buffer) return;
    const src = audio.createBufferSource();
    src.buffer = s.buffer;
    src.loop = loop;
    src.connect(master);
    src.start(0, Math.max(0, offset));
    if (audio.state === 'running') voicesStarted++;
    const v = { src: src, startedAt: audio.currentTime, offset: offset, loop: loop, paused: false,
                duration: s.buffer.duration };
    src.onended = function () { if (voices.get(name) === v && !v.paused) voices.delete(name); };
    voices.set(name, v);
  }
  function stop(name) {
    const v = voices.get(name);
    if (!v) return;
    voices.delete(name);
    if (v.src && !v.paused) { v.src.onended = null; try { v.src.stop(); } catch (e) { } }
  }

  return {
    unlock: unlock,
    // 16-bit samples, made a buffer of the unlocked audio.
    sound: function (name, samples, rate) {
      const data = new Float32Array(samples.length);
      for (let i = 0; i < samples.length; i++) data[i] = samples[i] / 32768;
      const s = { data: data, rate: rate, buffer: null };
      if (audio) {
        s.buffer = audio.createBuffer(1, data.length, rate);
        s.buffer.getChannelData(0).set(data);
        s.data = null;
      }
      sounds.set(name, s);
    },
    // Playing a sound that plays already starts it again.
    play: function (name, loop) { stop(name); start(name, 0, !!loop); },
    stop: stop,
    pause: function (name) {
      const v = voices.get(name);
      if (!v || v.paused || !audio) return;
      let at = v.offset + (audio.currentTime - v.startedAt);
      if (v.loop && v.duration > 0) at %= v.duration;
      v.src.onended = null;
      try { v.src.stop(); } catch (e) { }
      v.paused = true; v.offset = at;
    },
    resume: function (name) {
      const v = voices.get(name);
      if (!v || !v.paused) return;
      voices.delete(name);
      if (v.loop || v.offset < v.duration) start(name, v.offset, v.loop);
    },
    pauseAll: function () { allPaused = true; if (audio) audio.suspend(); },
    resumeAll: function () { allPaused = false; if (audio && !document.hidden) audio.resume(); },
    volume: function (v) { volume = v; if (master) master.gain.value = v; },
    // The page was hidden or shown again.
    hidden: function () { if (audio) audio.suspend(); },
    shown: function () { if (audio && !allPaused) audio.resume(); },
    state: function () { return audio ? audio.state : 'locked'; },
    voicesStarted: function () { return voicesStarted; },
  };
})();
