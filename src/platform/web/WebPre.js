// Runs before the game starts: the saved data (the store) and the rendered sounds live on IDBFS, loaded from
// IndexedDB before main(); the game's assets are the packaged /data. Module.trenchlineSync() writes the
// saved data back; the store calls it after each commit.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.TRENCHLINE_ASSETS = '/data';
  var home = '/home/web_user';
  var keep = [home + '/.local/share/trenchline', home + '/.cache/trenchline'];
  keep.forEach(function (dir) {
    var path = '';
    dir.split('/').slice(1).forEach(function (part) {
      path += '/' + part;
      try { FS.mkdir(path); } catch (e) { /* already there */ }
    });
    FS.mount(IDBFS, {}, dir);
  });
  addRunDependency('trenchline-idbfs');
  FS.syncfs(true, function (err) {
    if (err) console.error('trenchline: saved data could not be read from the browser: ' + err);
    removeRunDependency('trenchline-idbfs');
  });

  // One flush at a time; a request during a flush runs one more when it ends.
  var busy = false, again = false;
  Module.trenchlineSync = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('trenchline: saving in the browser failed: ' + err);
      Module.trenchlineSyncCount = (Module.trenchlineSyncCount || 0) + 1;
      if (again) { again = false; Module.trenchlineSync(); }
    });
  };
});
