// Runs inside game.js before main: the data folder /data is an IndexedDB file system (IDBFS),
// read in full before the program starts and written back after every frame in which one of its
// files changed (FS calls on /data are watched), and when the page is hidden or closed. Each
// write-back is one IndexedDB transaction of whole files, taken between two frames, when no SQLite
// transaction is open: a tab killed during one keeps the previous state, so the store always opens.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  chompWatch('write', function (stream) { return stream.path; });
  chompWatch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  chompWatch('truncate', function (path) { return typeof path === 'string' ? path : null; });
  chompWatch('rename', function (from) { return from; });
  chompWatch('unlink', function (path) { return path; });
  // The log stays in memory: it changes every frame and is not worth keeping across visits.
  var localSet = IDBFS.getLocalSet;
  IDBFS.getLocalSet = function (mount, callback) {
    localSet(mount, function (err, set) {
      if (set) Object.keys(set.entries).forEach(function (path) { if (/\.log$/.test(path)) delete set.entries[path]; });
      callback(err, set);
    });
  };
  // The browser draws with WebGL2, which is OpenGL ES 3.0.
  ENV.CHOMP_GLES = '1';
  Object.keys(Module.chompEnvironment || {}).forEach(function (name) { ENV[name] = Module.chompEnvironment[name]; });
  FS.mkdirTree('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('chomp-idbfs');
  FS.syncfs(true, function (err) {
    if (err) console.error('error: store: reading the saved files failed: ' + err);
    chompDirty = false;
    Module.chompStoreReady = true;
    removeRunDependency('chomp-idbfs');
  });
});

// Every change under /data marks the store for writing back: writes, truncations, renames, deletes.
var chompDirty = false;
function chompWatch(name, pathOf) {
  var original = FS[name];
  FS[name] = function () {
    var path = pathOf.apply(null, arguments);
    if (typeof path === 'string' && path.indexOf('/data/') === 0 && !/\.log$/.test(path)) chompDirty = true;
    return original.apply(FS, arguments);
  };
}

var chompSync = {running: false, again: false};
Module.chompSaveStore = function (why) {
  if (chompSync.running) { chompSync.again = true; return; }
  chompSync.running = true;
  FS.syncfs(false, function (err) {
    chompSync.running = false;
    if (err) console.error('error: store: saving to IndexedDB failed (' + why + '): ' + err);
    if (chompSync.again) { chompSync.again = false; Module.chompSaveStore(why); }
  });
};
Module.chompAfterFrame = function () {
  if (!chompDirty) return;
  chompDirty = false;
  Module.chompSaveStore('commit');
};
// Nothing changed since the last write-back, and none running (the test waits for it).
Module.chompStoreIdle = function () { return !chompDirty && !chompSync.running; };
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.chompStoreReady) Module.chompSaveStore('hidden');
});
window.addEventListener('pagehide', function () {
  if (Module.chompStoreReady) Module.chompSaveStore('pagehide');
});
