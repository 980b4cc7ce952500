// A copy of the user folder's files that IndexedDB does not hold yet, kept in the page's
// localStorage. IndexedDB commits a write some time after it is asked for, and a page that
// goes first (a reload, a closed tab) loses it: a setting changed just before was gone.
// localStorage writes at once, so the page copies those files there as it goes; the next
// start takes back each copied file newer than what IndexedDB gave, and drops the copy once
// IndexedDB holds everything. One entry per folder, written whole, so a copy is never half
// of one visit and half of another.
mergeInto(LibraryManager.library, {
  $UserFolderCopy__deps: ['$FS', '$IDBFS', '$PATH'],
  $UserFolderCopy: {
    FORMAT: 1,
    // The save, the options and the key bindings are a few KB; a file past this waits for
    // IndexedDB alone rather than crowd them out of localStorage's few MB.
    LARGEST_FILE: 256 * 1024,
    held: {},
    key: function (mountpoint) {
      return 'watchpost:' + mountpoint;
    },
    storage: function () {
      try {
        return window.localStorage;
      } catch (e) {
        return null;  // a browser that refuses the page its local storage
      }
    },
    encode: function (bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    },
    decode: function (text) {
      var binary = atob(text);
      var bytes = new Uint8Array(binary.length);
      for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
      return bytes;
    },
    // entries: {path: entry} as IDBFS.loadLocalEntry gives them. When localStorage is full,
    // the largest files are left out one by one until the rest fits.
    write: function (mountpoint, entries) {
      var storage = UserFolderCopy.storage();
      if (!storage) return;
      var files = {};
      var sizes = [];
      Object.keys(entries).forEach(function (path) {
        var entry = entries[path];
        var size = entry.contents ? entry.contents.length : 0;
        if (size > UserFolderCopy.LARGEST_FILE) {
          console.warn(path + ' is not stored yet and is too large for a copy in local storage');
          return;
        }
        files[path] = { timestamp: entry.timestamp.getTime(), mode: entry.mode };
        if (entry.contents) files[path].contents = UserFolderCopy.encode(entry.contents);
        sizes.push([size, path]);
      });
      sizes.sort(function (a, b) { return a[0] - b[0]; });
      while (sizes.length) {
        try {
          storage.setItem(UserFolderCopy.key(mountpoint), JSON.stringify({ format: UserFolderCopy.FORMAT, files: files }));
          UserFolderCopy.held[mountpoint] = true;
          return;
        } catch (e) {
          var largest = sizes.pop()[1];
          delete files[largest];
          console.warn('local storage is full: ' + largest + ' is left to IndexedDB alone (' + e.name + ')');
        }
      }
    },
    // Puts back into the folder each copied file newer than the one there; the folder holds
    // what IndexedDB gave at this start. A copy that this page cannot have written, or a file
    // of it, is named in one error and left out.
    takeBack: function (mountpoint) {
      var storage = UserFolderCopy.storage();
      var text = storage && storage.getItem(UserFolderCopy.key(mountpoint));
      if (text === null || text === undefined) return;
      UserFolderCopy.held[mountpoint] = true;
      var name = 'the copy of the user folder in local storage (' + UserFolderCopy.key(mountpoint) + ')';
      var copy;
      try {
        copy = JSON.parse(text);
      } catch (e) {
        console.error(name + ' is damaged and is ignored: ' + e.message);
        return;
      }
      if (!copy || copy.format !== UserFolderCopy.FORMAT || typeof copy.files !== 'object' || !copy.files) {
        console.error(name + ' is not one this page writes and is ignored');
        return;
      }
      // Folders before the files in them, as IDBFS itself restores them.
      Object.keys(copy.files).sort().forEach(function (path) {
        var problem = UserFolderCopy.restore(mountpoint, path, copy.files[path]);
        if (problem) console.error('the copy of ' + path + ' in local storage is ignored: ' + problem);
      });
    },
    // One copied file or folder put back if it is newer; what is wrong with it, or nothing.
    restore: function (mountpoint, path, file) {
      if (typeof path !== 'string' || path.indexOf(mountpoint + '/') !== 0 || PATH.normalize(path) !== path) {
        return 'it is not in the user folder';
      }
      if (!file || typeof file.timestamp !== 'number' || !isFinite(file.timestamp)) return 'it has no time';
      var isFile = FS.isFile(file.mode) && typeof file.contents === 'string';
      if (!isFile && !FS.isDir(file.mode)) return 'it is neither a file nor a folder';
      try {
        if (FS.stat(path).mtime.getTime() >= file.timestamp) return '';  // IndexedDB had it, or newer
      } catch (e) {
        // not in IndexedDB at all
      }
      var entry = { timestamp: new Date(file.timestamp), mode: file.mode };
      try {
        if (isFile) entry.contents = UserFolderCopy.decode(file.contents);
      } catch (e) {
        return 'its contents are not base64';
      }
      try {
        FS.mkdirTree(PATH.dirname(path));
      } catch (e) {
        return 'its folder cannot be made (' + (e.message || e) + ')';
      }
      var problem = '';
      IDBFS.storeLocalEntry(path, entry, function (err) {
        if (err) problem = err.message || String(err);
      });
      if (!problem) console.info('taken back from local storage, which the last visit had not stored: ' + path);
      return problem;
    },
    // Once IndexedDB holds every file of the folder.
    drop: function (mountpoint) {
      if (!UserFolderCopy.held[mountpoint]) return;
      var storage = UserFolderCopy.storage();
      if (storage) storage.removeItem(UserFolderCopy.key(mountpoint));
      UserFolderCopy.held[mountpoint] = false;
    }
  }
});
