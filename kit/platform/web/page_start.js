// The page's start, before the program's main: the command line from the query string, the
// game's data from the site, and the save folder read in from the browser's kept storage.
//
//   index.html?seed=1&scene=3&set=currentMap=4&input=routes/stage1-1.txt&trace=console
//
// Each query option is the program's option of that name (without the dashes); `set` may
// repeat. `input` is a file of the site, fetched before the program starts; `trace=console`
// writes the trace to the console, a line a frame. headless, no-render and fullscreen take no
// value (or 1); log (the page's own) shows the on-screen log's line naming the save folder.
//
// A run with `input` or `set` in its query (a replay, a link to a map) plays with a save folder
// of its own, as on the desktop (app/folders.h): in the page's memory, apart from the visitor's
// saves kept in the browser.
(function () {
  const share = "/velmora/share/velmora/";
  const saves = "/home/web_user/.local/share/velmora";
  const inputs = "/velmora/input/";
  const flags = new Set(["headless", "no-render", "fullscreen", "help", "version"]);
  const pageOnly = new Set(["log"]);  // the page's own, not the program's

  const args = [];
  let input = null;
  // (No destructuring here or below: the optimiser of Debian's emscripten 3.1.6 mangles it.)
  const query = new URLSearchParams(location.search);
  for (const pair of query.entries()) {
    const name = pair[0], value = pair[1];
    if (pageOnly.has(name)) {
      continue;
    } else if (flags.has(name)) {
      if (value === "" || value === "1" || value === "true") {
        args.push("--" + name);
      } else if (value !== "0" && value !== "false") {
        // Refused as the desktop refuses a bad option: the program ends with 2 and its usage.
        console.error("velmora: " + name + " takes no value (or 1, or 0 for off), not '" + value + "'");
        args.push("--" + name + "=" + value);
      }
    } else if (name === "input") {
      input = {url : value, path : inputs + (value.split("/").pop() || "input.txt")};
      args.push("--input", input.path);
    } else if (name === "trace") {
      // The page has no files to write a trace to: the console is where it goes.
      if (value === "console") {
        args.push("--trace", "-");
      } else {
        console.error("velmora: the page writes the trace only to its console (trace=console), not to '" + value + "'");
        args.push("--trace=" + value);
      }
    } else {
      args.push("--" + name, value);
    }
  }
  Module.arguments = args;

  // What the page measured of its start: bytes of data fetched and when the first frame showed.
  const figures = Module.velmoraFigures = {dataFiles : 0, dataBytes : 0, missing : [], dataMs : 0};

  function writeFile(path, bytes) {
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, new Uint8Array(bytes));
  }

  async function fetchData() {
    const started = performance.now();
    let list = "";
    try {
      const response = await fetch("data/files.txt");
      if (!response.ok) throw new Error("HTTP " + response.status);
      list = await response.text();
    } catch (e) {
      // The program then finds no data and says so on its log.
      console.warn("velmora: the site has no list of the game's data (data/files.txt): " + e);
      return;
    }
    Module.velmoraMusic = {};
    Module.velmoraEffects = {};
    const jobs = [];
    let total = 0, arrived = 0;
    for (const line of list.split("\n")) {
      const m = /^file (\d+) /.exec(line);
      if (m) total += Number(m[1]);
    }
    const progress = (bytes) => {
      arrived += bytes;
      if (Module.velmoraProgress) Module.velmoraProgress(arrived, total);
    };
    progress(0);
    for (const line of list.split("\n")) {
      const m = /^(\S+) (\d+) (.+)$/.exec(line);
      if (!m) continue;
      const kind = m[1], size = m[2], path = m[3];
      const url = "data/" + path.split("/").map(encodeURIComponent).join("/");
      if (kind === "effect") {
        // Not needed for the first frame: the page's audio fetches them once it is up.
        Module.velmoraEffects[share + path] = {url : url, size : Number(size)};
        continue;
      }
      if (kind === "music") {
        // Only whether the site has it, and how long it is: the piece itself comes when played.
        jobs.push(fetch(url, {method : "HEAD"}).then((r) => {
          if (r.ok) Module.velmoraMusic[share + path] = {url : url, size : Number(r.headers.get("Content-Length") || size)};
          else figures.missing.push(path);
        }));
        continue;
      }
      // A file the site does not have is left out, and the program reports it missing as it
      // would on a desktop.
      jobs.push(fetch(url)
                    .then((r) => (r.ok ? r.arrayBuffer() : null))
                    .then((bytes) => {
                      if (!bytes) {
                        figures.missing.push(path);
                        return;
                      }
                      writeFile(share + path, bytes);
                      figures.dataFiles += 1;
                      figures.dataBytes += bytes.byteLength;
                      progress(bytes.byteLength);
                    }));
    }
    await Promise.allSettled(jobs);
    figures.dataMs = performance.now() - started;
  }

  async function fetchInput() {
    if (!input) return;
    try {
      const response = await fetch(input.url);
      if (!response.ok) throw new Error("HTTP " + response.status);
      writeFile(input.path, await response.arrayBuffer());
    } catch (e) {
      // The program then cannot read its input and ends as it would on a desktop.
      console.warn("velmora: cannot fetch the input " + input.url + ": " + e);
    }
  }

  // The save folder kept in the browser's storage (IndexedDB) is shared by every tab of the site.
  // A write-back sends only the files this page changed since it last read or wrote them, and
  // removes nothing: a file another tab wrote meanwhile stays as that tab left it. (A whole-folder
  // write-back would put back this page's old view and delete what the other tab added.)
  const kept = {mount : null, seen : {}, running : false, again : false, folder : saves};
  Module.velmoraUnkept = [];  // write-backs that failed, for the game's log: "folder\nreason"
  Module.velmoraKeep = kept;

  function noteSeen(entries) {
    for (const path of Object.keys(entries)) kept.seen[path] = entries[path].timestamp.getTime();
  }

  function writeBack(done) {
    IDBFS.getLocalSet(kept.mount, (err, local) => {
      if (err) return done(err);
      IDBFS.getRemoteSet(kept.mount, (err, remote) => {
        if (err) return done(err);
        const src = {type : "local", entries : {}};
        const dst = {type : "remote", db : remote.db, entries : {}};
        for (const path of Object.keys(local.entries)) {
          if (kept.seen[path] === local.entries[path].timestamp.getTime()) continue;  // not changed here
          src.entries[path] = local.entries[path];
          if (remote.entries[path]) dst.entries[path] = remote.entries[path];
        }
        IDBFS.reconcile(src, dst, (err) => {
          if (!err) noteSeen(src.entries);
          done(err);
        });
      });
    });
  }

  // One write-back at a time; a write asked for meanwhile follows the running one.
  Module.velmoraKeepFiles = (folder) => {
    if (folder) kept.folder = folder;
    if (kept.running) {
      kept.again = true;
      return;
    }
    kept.running = true;
    writeBack((err) => {
      if (err) {
        console.warn("velmora: cannot keep the save files in the browser's storage: " + err);
        // The game says so on its log, as a desktop says a save it could not write.
        Module.velmoraUnkept.push(kept.folder + "\nthe browser's storage refused it (" + ((err && err.message) || err) + ")");
      }
      kept.running = false;
      if (kept.again) {
        kept.again = false;
        Module.velmoraKeepFiles();
      } else if (Module.onFilesKept) {
        Module.onFilesKept();
      }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdirTree("/velmora/bin");
    FS.mkdirTree(saves);
    kept.mount = FS.mount(IDBFS, {}, saves).mount;
    addRunDependency("velmora-saves");
    FS.syncfs(true, (err) => {
      if (err) console.warn("velmora: cannot read the save files from the browser's storage: " + err);
      // What the page holds now is the stored copy: only later changes are this page's.
      IDBFS.getLocalSet(kept.mount, (err2, local) => {
        if (!err2) noteSeen(local.entries);
        removeRunDependency("velmora-saves");
      });
    });
    addRunDependency("velmora-data");
    Promise.all([fetchData(), fetchInput()]).finally(() => removeRunDependency("velmora-data"));
  });
})();
