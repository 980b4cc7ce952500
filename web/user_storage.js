// The player's user folder lives in the browser's storage (IDBFS). Each saved file asks
// for a sync; a sync is slow and several at once only redo each other's work, so at most
// one runs and the writes that come meanwhile are carried by one more after it. The page
// keeps the time of each file IndexedDB is known to hold, so that when it goes away
// (reload, closed tab, a hidden tab the browser may end) it knows which files are not
// stored yet: those are copied into localStorage at once (web/user_folder_copy.js) and
// asked of IndexedDB too, in the form IDBFS reads back at the next start.
mergeInto(LibraryManager.library, {
  $UserStorage__deps: ['$FS', '$IDBFS', '$UserFolderCopy'],
  $UserStorage__postset: 'UserStorage.watchPageLeaving();',
  $UserStorage: {
    inFlight: false,
    pending: false,
    // path -> time (ms) of the file or folder as IndexedDB holds it.
    stored: {},
    // Mounts the folder, fills it from IndexedDB and the copy a page that went too soon left;
    // the game starts once it is in.
    open: function (mountpoint) {
      FS.mkdir(mountpoint);
      FS.mount(IDBFS, {}, mountpoint);
      addRunDependency('user-folder');
      FS.syncfs(true, function (err) {
        if (err) console.warn('the save could not be read from the browser: ' + err);
        else UserStorage.stored = UserStorage.localTimes();
        UserFolderCopy.takeBack(mountpoint);
        if (UserStorage.unstored().length) UserStorage.sync();
        else UserFolderCopy.drop(mountpoint);
        removeRunDependency('user-folder');
      });
    },
    mounts: function () {
      return FS.getMounts(FS.root.mount).filter(function (mount) { return mount.type === IDBFS; });
    },
    localTimes: function () {
      var times = {};
      UserStorage.mounts().forEach(function (mount) {
        IDBFS.getLocalSet(mount, function (err, local) {
          if (err) return;
          Object.keys(local.entries).forEach(function (path) {
            times[path] = local.entries[path].timestamp.getTime();
          });
        });
      });
      return times;
    },
    // The paths whose files IndexedDB does not hold as they are now.
    unstored: function () {
      var now = UserStorage.localTimes();
      return Object.keys(now).filter(function (path) { return UserStorage.stored[path] !== now[path]; });
    },
    sync: function () {
      if (UserStorage.inFlight) {
        UserStorage.pending = true;
        return;
      }
      UserStorage.inFlight = true;
      UserStorage.pending = false;
      // IDBFS stores what differs from this very set, taken as the sync starts.
      var times = UserStorage.localTimes();
      FS.syncfs(false, function (err) {
        UserStorage.inFlight = false;
        if (err) {
          console.warn('the save could not be stored in the browser: ' + err);
        } else {
          UserStorage.stored = times;
          if (!UserStorage.unstored().length) UserStorage.mounts().forEach(function (mount) { UserFolderCopy.drop(mount.mountpoint); });
        }
        if (UserStorage.pending) UserStorage.sync();
      });
    },
    // The files not stored yet of each folder, copied at once and asked of IndexedDB; its
    // transaction is opened and filled while the page is still here, and may commit or not.
    storeUnstored: function (alsoIndexedDB) {
      var unstored = UserStorage.unstored();
      if (!unstored.length) return;
      UserStorage.mounts().forEach(function (mount) {
        var entries = {};
        unstored.forEach(function (path) {
          if (path.indexOf(mount.mountpoint + '/') !== 0) return;
          IDBFS.loadLocalEntry(path, function (err, entry) {
            if (!err) entries[path] = entry;
          });
        });
        if (!Object.keys(entries).length) return;
        UserFolderCopy.write(mount.mountpoint, entries);
        var db = IDBFS.dbs[mount.mountpoint];
        if (!alsoIndexedDB || !db) return;
        var store = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
        Object.keys(entries).forEach(function (path) { store.put(entries[path], path); });
      });
    },
    watchPageLeaving: function () {
      if (typeof window === 'undefined') return;
      window.addEventListener('pagehide', function () { UserStorage.storeUnstored(true); });
      // A hidden tab may be ended by the browser without a pagehide; its sync goes on meanwhile.
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') UserStorage.storeUnstored(false);
      });
    }
  },
  watchpost_user_file_written__deps: ['$UserStorage'],
  watchpost_user_file_written: function () {
    UserStorage.sync();
  }
});
