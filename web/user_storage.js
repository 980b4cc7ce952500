// The player's user folder lives in the browser's storage (IDBFS). Each saved file asks
// for a sync; a sync is slow and several at once only redo each other's work, so at most
// one runs and the writes that come meanwhile are carried by one more after it. When the
// page goes away (reload, closed tab) with writes not yet stored, they are put into the
// storage at once, in the same form IDBFS reads back at the next start.
mergeInto(LibraryManager.library, {
  $UserStorage__deps: ['$FS', '$IDBFS'],
  $UserStorage__postset: 'UserStorage.watchPageHide();',
  $UserStorage: {
    inFlight: false,
    pending: false,
    sync: function () {
      if (UserStorage.inFlight) {
        UserStorage.pending = true;
        return;
      }
      UserStorage.inFlight = true;
      UserStorage.pending = false;
      FS.syncfs(false, function (err) {
        if (err) console.warn('the save could not be stored in the browser: ' + err);
        UserStorage.inFlight = false;
        if (UserStorage.pending) UserStorage.sync();
      });
    },
    // One transaction per stored folder, opened and filled while the page is still here.
    storeNow: function () {
      FS.getMounts(FS.root.mount).forEach(function (mount) {
        var db = IDBFS.dbs[mount.mountpoint];
        if (mount.type !== IDBFS || !db) return;
        var store = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
        IDBFS.getLocalSet(mount, function (err, local) {
          if (err) return;
          Object.keys(local.entries).forEach(function (path) {
            IDBFS.loadLocalEntry(path, function (err, entry) {
              if (!err) store.put(entry, path);
            });
          });
        });
      });
    },
    watchPageHide: function () {
      if (typeof window === 'undefined') return;
      window.addEventListener('pagehide', function () {
        if (UserStorage.inFlight || UserStorage.pending) UserStorage.storeNow();
      });
    }
  },
  watchpost_user_file_written__deps: ['$UserStorage'],
  watchpost_user_file_written: function () {
    UserStorage.sync();
  }
});
