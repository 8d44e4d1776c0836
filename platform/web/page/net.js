// The page's side of the score server: fetches to the address the page was served from, started by the
// game and looked at by it between frames (platform/web/web_http.h), so that the game never waits.
var VKWeb = VKWeb || {};
VKWeb.net = (function () {
  'use strict';
  let next = 1;
  const fetches = new Map();  // id -> { status: -1 on its way, 0 no answer, else HTTP; body }
  // vulknogg-server marks the page it serves with a cookie (so a page served by any other server, or
  // from a file, asks nothing of its address); the mark stays for visits the offline worker answers.
  const here = location.protocol === 'http:' || location.protocol === 'https:' ? location.origin : '';
  const server = here && /(^|;\s*)vulknogg_score_server=1(;|$)/.test(document.cookie) ? here : '';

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
