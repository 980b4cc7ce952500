// The player's user folder lives in the browser's storage (IDBFS). Each saved file asks
// for a sync; a sync is slow and several at once only redo each other's work, so at most
// one runs and the writes that come meanwhile are carried by one more after it. The page
// keeps the time of each file IndexedDB is known to hold, so that when it goes away
// (reload, closed tab, a hidden tab the browser may end) it knows which files are not
// stored yet: those are copied into localStorage at once (web/user_folder_copy.js) and
// asked of IndexedDB too, in the form IDBFS reads back at the next start.
//
// Only the tab that writes the folder stores it (web/user_folder_writer.js). A browser
// without IndexedDB (some private modes) keeps the folder for the visit, and the small files
// in the localStorage copy where it has one; a write IndexedDB refuses is tried again a few
// times, then the menu tells the player, and each later save tries once more.
mergeInto(LibraryManager.library, {
  $UserStorage__deps: ['$FS', '$IDBFS', '$UserFolderCopy', '$UserFolderWriter'],
  $UserStorage__postset: 'UserStorage.watchPageLeaving();',
  $UserStorage: {
    // Waits before the tries after a failed write (ms).
    RETRY_DELAYS: [1000, 4000],
    ours: true,
    indexedDB: true,
    failing: false,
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
      UserFolderWriter.claim(mountpoint, function (ours) {
        UserStorage.ours = ours;
        UserStorage.read(mountpoint, function () {
          UserFolderCopy.takeBack(mountpoint);
          if (UserStorage.unstored().length) UserStorage.sync();
          else if (UserStorage.ours && UserStorage.indexedDB) UserFolderCopy.drop(mountpoint);
          removeRunDependency('user-folder');
        });
      });
    },
    // A folder that could not be read is never stored: that would put an empty one over the
    // player's.
    read: function (mountpoint, done) {
      if (!UserStorage.hasIndexedDB()) {
        console.warn('this browser gives the page no IndexedDB: the user folder lasts the visit');
        UserStorage.indexedDB = false;
        return done();
      }
      FS.syncfs(true, function (err) {
        if (err) {
          console.warn('the save could not be read from the browser, and is kept for the visit only: ' + err);
          UserStorage.indexedDB = false;
        } else {
          UserStorage.stored = UserStorage.localTimes();
        }
        done();
      });
    },
    hasIndexedDB: function () {
      try {
        return typeof indexedDB !== 'undefined' && !!indexedDB;
      } catch (e) {
        return false;  // a browser that refuses the page its storage outright
      }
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
      if (!UserStorage.ours) return;
      if (!UserStorage.indexedDB) {
        UserStorage.storeUnstored(false);
        return;
      }
      if (UserStorage.inFlight) {
        UserStorage.pending = true;
        return;
      }
      UserStorage.attempt(UserStorage.failing ? UserStorage.RETRY_DELAYS.length : 0);
    },
    // One try to store the folder; the tries after it, from `tried` on, wait RETRY_DELAYS.
    attempt: function (tried) {
      UserStorage.inFlight = true;
      UserStorage.pending = false;
      UserStorage.storeAll(function (err) {
        if (err && tried < UserStorage.RETRY_DELAYS.length) {
          console.warn('the save could not be stored in the browser, trying again: ' + err);
          setTimeout(function () { UserStorage.attempt(tried + 1); }, UserStorage.RETRY_DELAYS[tried]);
          return;
        }
        UserStorage.inFlight = false;
        if (err) {
          if (!UserStorage.failing) console.error('the browser does not store the save: ' + err);
          else console.warn('the save could still not be stored in the browser: ' + err);
          UserStorage.failing = true;
          return;
        }
        if (UserStorage.failing) console.info('the save is stored in the browser again');
        UserStorage.failing = false;
        if (!UserStorage.unstored().length) UserStorage.mounts().forEach(function (mount) { UserFolderCopy.drop(mount.mountpoint); });
        if (UserStorage.pending) UserStorage.sync();
      });
    },
    storeAll: function (done) {
      var mounts = UserStorage.mounts();
      var next = function (i, err) {
        if (err || i === mounts.length) return done(err);
        UserStorage.store(mounts[i], function (err) { next(i + 1, err); });
      };
      next(0, null);
    },
    // Stores what changed in the folder since IndexedDB last held it, in one transaction. A
    // file gone from the folder is deleted from IndexedDB only as this page knows it there:
    // one stored since, by another page, stays. done(error) comes once, always.
    store: function (mount, done) {
      var prefix = mount.mountpoint + '/';
      IDBFS.getRemoteSet(mount, function (err, remote) {
        if (err || !remote) return done(err || new Error('IndexedDB could not be read'));
        // Taken here: from now to the transaction's filling nothing else runs.
        var times = UserStorage.localTimes();
        var put = Object.keys(times).filter(function (path) {
          return path.indexOf(prefix) === 0 && UserStorage.stored[path] !== times[path];
        }).sort();
        var remove = Object.keys(remote.entries).filter(function (path) {
          return !(path in times) && UserStorage.stored[path] === remote.entries[path].timestamp.getTime();
        }).sort().reverse();
        if (!put.length && !remove.length) return done(null);
        var transaction;
        var answered = false;
        var answer = function (err) {
          if (answered) return;
          answered = true;
          if (!err) {
            put.forEach(function (path) { UserStorage.stored[path] = times[path]; });
            remove.forEach(function (path) { delete UserStorage.stored[path]; });
          }
          done(err);
        };
        try {
          transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          transaction.oncomplete = function () { answer(null); };
          transaction.onabort = function () { answer(transaction.error || new Error('the write was given up')); };
          var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
          put.forEach(function (path) {
            IDBFS.loadLocalEntry(path, function (err, entry) {
              if (err) throw err;
              files.put(entry, path);
            });
          });
          remove.forEach(function (path) { files.delete(path); });
        } catch (e) {
          try {
            if (transaction) transaction.abort();
          } catch (ignored) {
            // already ended
          }
          answer(e);
        }
      });
    },
    // The files not stored yet of each folder, copied at once and asked of IndexedDB; its
    // transaction is opened and filled while the page is still here, and may commit or not.
    storeUnstored: function (alsoIndexedDB) {
      if (!UserStorage.ours) return;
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
        try {
          var store = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
          Object.keys(entries).forEach(function (path) { store.put(entries[path], path); });
        } catch (e) {
          console.warn('the save could not be asked of IndexedDB as the page went: ' + e);
        }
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
  },
  // 1 when this tab writes the user folder, 0 when another tab of the game does.
  watchpost_user_folder_ours__deps: ['$UserStorage'],
  watchpost_user_folder_ours: function () {
    return UserStorage.ours ? 1 : 0;
  },
  // 0: the folder is kept; 1: it lasts the visit (no IndexedDB); 2: storing it fails.
  watchpost_user_folder_keeping__deps: ['$UserStorage'],
  watchpost_user_folder_keeping: function () {
    if (!UserStorage.indexedDB) return 1;
    return UserStorage.failing ? 2 : 0;
  }
});
