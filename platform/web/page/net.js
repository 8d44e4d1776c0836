// The page's side of the score server: fetches to the address the page was served from, started by the
// game and looked at by it between frames (platform/web/web_http.h), so that the game never waits.
// (Put after saves.js, whose preRun mounts the save folder first.)
var VKWeb = VKWeb || {};
VKWeb.net = (function () {
  'use strict';
  const KEY = 'vulknogg-score-server';
  let next = 1, server = '';
  const fetches = new Map();  // id -> { status: -1 on its way, 0 no answer, else HTTP; body }
  const here = location.protocol === 'http:' || location.protocol === 'https:' ? location.origin : '';

  // Before the game starts, the address the page came from is asked whether it is the score server:
  // one that answers /healthz is, one that answers otherwise serves the page only, and one that cannot
  // be reached now (the page came from the offline worker) is what it was at its last answer, so that
  // posts wait for it.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (!here || typeof fetch !== 'function') return;
    addRunDependency('vk-net');
    const id = start('GET', here + '/healthz', '', 3000);
    (function look() {
      const f = fetches.get(id);
      if (f.status < 0) { setTimeout(look, 20); return; }
      fetches.delete(id);
      // With no answer, what the address was at the last answer stands (a server, when never known).
      let known = null;
      try { known = localStorage.getItem(KEY); } catch (e) { /* no storage */ }
      const isServer = f.status === 200 || (f.status === 0 && known !== 'no');
      if (f.status !== 0) try { localStorage.setItem(KEY, isServer ? 'yes' : 'no'); } catch (e) { /* no storage */ }
      if (isServer) server = here;
      removeRunDependency('vk-net');
    })();
  });

  function start(method, url, body, timeout) {
    const id = next++;
    const f = { status: -1, body: '' };
    fetches.set(id, f);
    const options = { method: method, cache: 'no-store', headers: {} };
    if (body) {
      options.body = body;
      options.headers['Content-Type'] = 'application/json';
    }
    let timer = null;
    if (typeof AbortController !== 'undefined') {
      const abort = new AbortController();
      options.signal = abort.signal;
      timer = setTimeout(function () { abort.abort(); }, timeout);
    }
    fetch(url, options).then(function (r) {
      return r.text().then(function (text) { f.body = text; f.status = r.status || 0; });
    }).catch(function () {
      f.status = 0;
    }).finally(function () {
      if (timer) clearTimeout(timer);
    });
    return id;
  }

  return {
    // The score server's address: the page's own, when it is the server.
    origin: function () { return server; },
    start: start,
    status: function (id) { const f = fetches.get(id); return f ? f.status : 0; },
    take: function (id) {
      const f = fetches.get(id);
      fetches.delete(id);
      return f ? f.body : '';
    },
  };
})();
