// The page's side of the game is in these files, one concern each (saves, pictures, drawing, audio,
// input and clock, share), put before the compiled program in that order; imports.js hands each call
// the game makes (platform/web/bridge.h) to its concern. This one: the save folder, kept in IndexedDB
// and written back whenever the game has changed a file in it.
var VKWeb = VKWeb || {};
VKWeb.saves = (function () {
  'use strict';
  const DIR = '/save';
  let dirty = false, syncing = false, again = false;
  const inSave = (p) => typeof p === 'string' && p.indexOf(DIR + '/') === 0;

  // One write back at a time; one more after it when more changed meanwhile.
  function sync() {
    if (!dirty && !again) return;
    if (syncing) { again = true; return; }
    dirty = false; again = false; syncing = true;
    FS.syncfs(false, function () {
      syncing = false;
      if (again) sync();
    });
  }
  // Renames, writes and removals in the folder mark it changed.
  function watch() {
    const rename = FS.rename, write = FS.write, unlink = FS.unlink;
    FS.rename = function (a, b) { const r = rename.apply(this, arguments); if (inSave(b)) dirty = true; return r; };
    FS.unlink = function (p) { const r = unlink.apply(this, arguments); if (inSave(p)) dirty = true; return r; };
    FS.write = function (stream) {
      const r = write.apply(this, arguments);
      if (stream && inSave(stream.path)) dirty = true;
      return r;
    };
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DIR);
    FS.mount(IDBFS, {}, DIR);
    addRunDependency('vk-saves');
    FS.syncfs(true, function () {
      watch();
      removeRunDependency('vk-saves');
    });
  });

  return {
    sync: sync,
    // A file was written some other way: the folder is written back at the next sync if it is in it.
    wrote: function (path) { if (inSave(path)) dirty = true; },
    // The page may go away: everything is written back now.
    flush: function () { dirty = true; sync(); },
    // The text of a file in the save folder, or null.
    read: function (name) {
      try { return FS.readFile(DIR + '/' + name, { encoding: 'utf8' }); } catch (e) { return null; }
    },
    // Whether saves are still on their way to IndexedDB.
    busy: function () { return dirty || syncing || again; },
  };
})();
