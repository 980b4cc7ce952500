// One tab of the browser at a time writes the user folder, as one game at a time saves on
// the desktop: two tabs syncing one IndexedDB each stored their own folder over the other's,
// and a slider moved in one deleted the shift records the other had just stored. The first
// tab takes a Web Lock for its whole life (the browser lets go of it when the tab goes, by a
// crash too); a browser without Web Locks gets a lease in localStorage the writer renews.
// A tab that finds the folder taken plays on without storing anything, and does not take
// over when the writer goes: its game holds the save as it was when the tab started.
mergeInto(LibraryManager.library, {
  $UserFolderWriter__deps: ['$UserFolderCopy'],
  $UserFolderWriter: {
    // A writer whose timers a hidden tab slows to one a minute still renews in time.
    LEASE_MS: 90 * 1000,
    RENEW_MS: 10 * 1000,
    // Calls decided(true) when this tab is the folder's writer, decided(false) when another is.
    claim: function (mountpoint, decided) {
      var name = 'watchpost-writer:' + mountpoint;
      var answered = false;
      function answer(ours) {
        if (answered) return;
        answered = true;
        if (!ours) console.warn('the game is open in another tab: this one stores nothing of ' + mountpoint);
        decided(ours);
      }
      var locks = typeof navigator !== 'undefined' && navigator.locks;
      if (!locks || typeof locks.request !== 'function') return UserFolderWriter.lease(name, answer);
      try {
        locks.request(name, { ifAvailable: true }, function (lock) {
          answer(!!lock);
          // Held until the page goes.
          if (lock) return new Promise(function () {});
        }).catch(function (e) {
          if (!answered) UserFolderWriter.lease(name, answer);
        });
      } catch (e) {
        UserFolderWriter.lease(name, answer);
      }
    },
    lease: function (name, answer) {
      var storage = UserFolderCopy.storage();
      if (!storage) {
        console.warn('this browser lets the page hold no lock: a second tab of the game would not be noticed');
        return answer(true);
      }
      var me = String(Math.random()).slice(2) + '.' + Date.now();
      function holder() {
        try {
          var lease = JSON.parse(storage.getItem(name));
          return lease && typeof lease.id === 'string' && Date.now() - lease.time < UserFolderWriter.LEASE_MS ? lease.id : null;
        } catch (e) {
          return null;
        }
      }
      function renew() {
        try {
          storage.setItem(name, JSON.stringify({ id: me, time: Date.now() }));
        } catch (e) {
          console.warn('the lease of the user folder could not be renewed: ' + e.name);
        }
      }
      if (holder()) return answer(false);
      renew();
      // Two tabs that start together both wrote their lease: the one written last holds.
      setTimeout(function () {
        if (holder() !== me) return answer(false);
        setInterval(renew, UserFolderWriter.RENEW_MS);
        window.addEventListener('pagehide', function () {
          if (holder() === me) storage.removeItem(name);
        });
        answer(true);
      }, 250);
    }
  }
});
