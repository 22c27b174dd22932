// The page's side of the game: the host activity that the module calls (sound through Web
// Audio; adverts, videos and the exit dialog as overlays on the page; the photo and the page's
// address to the browser's share sheet, behind the grown-ups' gate of grown_up_gate.js), the
// game's folder on IndexedDB, played in one tab at a time, and the arguments main() is given.
// A page that embeds the game may set Module.host (and Module.host.signatures) before this runs
// to stand in for any of it.
(function () {
  "use strict";
  // The page's threads run this script too, with no page of their own.
  if (typeof document === "undefined")
    return;
  const page = new URLSearchParams(typeof location === "undefined" ? "" : location.search);
  const tour = page.has("tour");
  const dataDir = "/data";
  const tourDir = "/tour";

  // The runtime says once that the frame's thread waited on a lock; its threads hold them for
  // moments (a decode's queue, the store's writer), so the line is the developer's alone.
  Module.printErr = Module.printErr || function (line) {
    (line.startsWith("Blocking on the main thread") ? console.debug : console.warn)(line);
  };
  Module.canvas = Module.canvas || document.getElementById("canvas");
  Module.arguments = tour ? ["--tour", tourDir] : ["--lang", navigator.language || ""];
  Module.preRun = [].concat(Module.preRun || [], function startAlone() {
    if (tour)
      return;
    addRunDependency("makeover-data");
    holdTheGame(function () {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      readDataFolder(kReadTries, function () { removeRunDependency("makeover-data"); });
    });
  });

  // ---- One tab plays ----
  // Each tab holds the whole folder in memory and writes all of it back: a second tab would
  // undo the first's writes. A second tab waits until the first one closes.
  function holdTheGame(start) {
    if (!navigator.locks)
      return start();
    const forEver = function () { return new Promise(function () {}); };
    navigator.locks.request("makeover-game", { ifAvailable: true }, function (lock) {
      if (lock) {
        start();
        return forEver();
      }
      pagePanel("The game is open in another tab.",
                "Play it there, or close that tab: the game then starts here.");
      navigator.locks.request("makeover-game", function () {
        closePagePanel();
        start();
        return forEver();
      });
    });
  }

  // ---- The game's folder on IndexedDB ----
  // A folder that could not be read is never written back: a copy of the empty folder would
  // delete what IndexedDB holds. A failed copy is tried again until one succeeds.
  const kReadTries = 3;
  const kReadRetryMs = 300;
  const kFirstSaveRetryMs = 500;
  const kLongestSaveRetryMs = 30000;
  const store = { readable: false, running: false, again: false, retryMs: 0, timer: 0 };

  function readDataFolder(tries, done) {
    FS.syncfs(true, function (error) {
      if (!error) {
        store.readable = true;
        return done();
      }
      if (tries > 1)
        return setTimeout(function () { readDataFolder(tries - 1, done); }, kReadRetryMs);
      console.error("the game's folder could not be read from IndexedDB (" + error +
                    "): nothing is saved there this visit, so that what it holds stays");
      done();
    });
  }

  // Copies the data folder to IndexedDB, one copy at a time; a change during one starts another.
  Module.saveDataFolder = function () {
    if (!store.readable)
      return;
    if (store.running) {
      store.again = true;
      return;
    }
    store.running = true;
    clearTimeout(store.timer);
    FS.syncfs(false, function (error) {
      store.running = false;
      if (error) {
        store.retryMs = Math.min(kLongestSaveRetryMs, store.retryMs * 2 || kFirstSaveRetryMs);
        console.error("the game's folder could not be saved to IndexedDB (" + error +
                      "): trying again in " + store.retryMs / 1000 + " s");
        store.timer = setTimeout(Module.saveDataFolder, store.retryMs);
      } else {
        store.retryMs = 0;
      }
      if (Module.onDataSaved)
        Module.onDataSaved(error);
      if (store.again) {
        store.again = false;
        Module.saveDataFolder();
      }
    });
  };

  // Calls back once no copy is running or waiting.
  function whenSaved(then) {
    if (!store.running && !store.again)
      return then();
    setTimeout(function () { whenSaved(then); }, 50);
  }

  // Timings of the overlays, as the desktop host has them: seconds until the close button
  // shows, and the length of a rewarded video.
  const overlayTimes = {
    advert: { closeAfter: 2, length: 0 },
    video: { closeAfter: 4, length: 0 },
    rewarded: { closeAfter: 1, length: 5 },
  };
  const noticeSeconds = 2.5;

  // Methods that show something: name, signature, what a web player sees. The store pages,
  // leaderboards and sign-in of a phone have nothing on a web page; the shares offer the
  // photo, or the page's address, to the browser's share sheet once a grown-up passes the gate.
  const shows = [
    ["callRewardedVideo", "()V", "rewarded"],
    ["showChartboost_VIDEOADD", "()V", "rewarded"],
    ["Adcolony_V4V_Video", "()V", "rewarded"],
    ["showFullAd", "()V", "advert"],
    ["AppLovin_FullAd", "()V", "advert"],
    ["showChartboost_FULLAD", "()V", "advert"],
    ["displayVideoAds", "()V", "video"],
    ["APPNEXT_VIDEO_AD", "()V", "video"],
    ["extiDialog", "()V", "exit"],
    ["showAd", "()V", "nothing"],
    ["hideAd", "()V", "nothing"],
    ["Prealod_fullad", "()V", "nothing"],
    ["isSignedIn", "()V", "nothing"],
    ["moreGames", "()V", "nothing"],
    ["showChartboost_MOREAPP", "()V", "nothing"],
    ["rateUs", "()V", "nothing"],
    ["shareApp", "()V", "page"],
    ["shareFb", "()V", "photo"],
    ["shareTwitter", "()V", "photo"],
    ["game1_link", "()V", "nothing"],
    ["game2_link", "()V", "nothing"],
    ["game3_link", "()V", "nothing"],
    ["game4_link", "()V", "nothing"],
    ["game_desc", "()V", "nothing"],
    ["playphone_showLederBoard", "()V", "nothing"],
    ["playphone_submitscore", "()V", "nothing"],
    ["viewBoard", "()V", "nothing"],
    ["showLeaderBoard", "()V", "nothing"],
    ["showLeaderboard", "()V", "nothing"],
    ["showAchievements", "()V", "nothing"],
    ["unlockAchievement", "()V", "nothing"],
    ["incrementAchievement", "()V", "nothing"],
    ["Submit_Score", "(J)V", "nothing"],
    ["gameServicesSignIn", "()V", "nothing"],
    ["gameServicesSignOut", "()V", "nothing"],
  ];

  // ---- Overlays on the page ----
  let overlay = null;  // the one advert, video or dialog up
  const styles = {
    layer: "position:absolute;inset:0;display:flex;align-items:center;justify-content:center;" +
      "font:bold 28px sans-serif;color:#281e14;z-index:2",
    panel: "background:#ffcc33;border-radius:24px;padding:48px;text-align:center;max-width:70%",
    close: "position:absolute;top:2%;right:2%;width:10%;aspect-ratio:1;border-radius:50%;" +
      "border:none;background:#fafafa;font:bold 32px sans-serif;cursor:pointer",
    button: "margin:16px;padding:16px 40px;border:none;border-radius:16px;color:#fff;" +
      "font:bold 28px sans-serif;cursor:pointer",
    notices: "position:absolute;left:0;right:0;bottom:4%;display:flex;flex-direction:column;" +
      "align-items:center;gap:8px;z-index:3;pointer-events:none",
    notice: "background:rgba(30,30,40,.88);color:#fff;padding:12px 20px;border-radius:12px;" +
      "font:20px sans-serif;max-width:90%",
  };

  function stageElement() {
    return Module.canvas.parentElement || document.body;
  }

  function element(tag, style, text) {
    const e = document.createElement(tag);
    e.style.cssText = style;
    if (text)
      e.textContent = text;
    return e;
  }

  function notice(text) {
    let box = document.getElementById("makeover-notices");
    if (!box) {
      box = element("div", styles.notices);
      box.id = "makeover-notices";
      stageElement().appendChild(box);
    }
    while (box.children.length >= 3)
      box.firstChild.remove();
    const line = element("div", styles.notice, text);
    line.className = "makeover-notice";
    box.appendChild(line);
    setTimeout(function () { line.remove(); }, noticeSeconds * 1000);
  }

  // A panel over the game, for the grown-up: words, a hint and an optional button.
  let panelLayer = null;
  function pagePanel(words, hint, button, action) {
    closePagePanel();
    panelLayer = element("div", styles.layer + ";background:rgba(0,0,0,.75);z-index:4");
    panelLayer.className = "makeover-page-panel";
    const panel = element("div", styles.panel + ";background:#faf6f0", words);
    if (hint)
      panel.appendChild(element("div", "font:22px sans-serif;margin-top:16px", hint));
    if (button) {
      const b = element("button", styles.button + ";background:#60b860;display:block;margin:24px auto 0",
                        button);
      b.className = "makeover-panel-button";
      b.onclick = action;
      panel.appendChild(b);
    }
    panelLayer.appendChild(panel);
    stageElement().appendChild(panelLayer);
  }

  function closePagePanel() {
    if (panelLayer)
      panelLayer.remove();
    panelLayer = null;
  }

  // The saved photo as a file, or null while there is none (no photo taken, or an empty file).
  const photoFile = dataDir + "/Image_Save_pelvido.png";
  function savedPhoto() {
    let bytes;
    try {
      bytes = FS.readFile(photoFile);
    } catch (e) {
      return null;
    }
    return bytes.length ? new File([bytes], "Quillora.png", { type: "image/png" }) : null;
  }

  function sharesFiles(file) {
    return !!(navigator.canShare && navigator.canShare({ files: [file] }));
  }

  // To the browser's share sheet where it shares files, else downloaded.
  function sharePhoto(file) {
    if (sharesFiles(file)) {
      navigator.share({ files: [file], title: document.title }).catch(function () {});
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  function sharePage() {
    navigator.share({ title: document.title, url: location.href.split("?")[0] }).catch(function () {});
  }

  function closeOverlay() {
    if (!overlay)
      return;
    overlay.layer.remove();
    clearInterval(overlay.timer);
    cancelAnimationFrame(overlay.frame);
    if (overlay.kind === "gate")
      releaseBackKey();
    overlay = null;
    Module._makeover_overlay_shown(0, 0);
  }

  // An advert or a video: its close button shows after a while; a rewarded video that runs to
  // its end tells the game.
  function openAdvert(kind) {
    if (overlay)
      return;
    const times = overlayTimes[kind];
    const layer = element("div", styles.layer + ";background:rgba(16,16,24,.92)");
    layer.className = "makeover-overlay makeover-" + kind;
    const panel = element("div", styles.panel);
    const title = { advert: "Advert", video: "Video advert", rewarded: "Rewarded video" }[kind];
    panel.appendChild(element("div", "", title));
    const status = element("div", "font-size:22px;margin-top:16px");
    panel.appendChild(status);
    layer.appendChild(panel);
    const close = element("button", styles.close + ";display:none", "\u00d7");
    close.className = "makeover-close";
    layer.appendChild(close);
    const opened = performance.now();
    overlay = { layer: layer, kind: kind, timer: 0, rewarded: false };
    const shown = overlay;
    function tick() {
      const age = (performance.now() - opened) / 1000;
      close.style.display = age >= times.closeAfter ? "block" : "none";
      if (kind === "rewarded" && !shown.rewarded) {
        if (age >= times.length) {
          shown.rewarded = true;
          status.textContent = "Reward given: close the video to play on";
          notice("Video watched: the reward is given");
          Module._callCppMethod();
        } else {
          status.textContent = Math.ceil(times.length - age) + " s to the reward";
        }
      }
    }
    close.onclick = function () {
      if (kind === "rewarded" && !shown.rewarded)
        notice("Video closed early: no reward");
      closeOverlay();
    };
    overlay.timer = setInterval(tick, 100);
    tick();
    stageElement().appendChild(layer);
    Module._makeover_overlay_shown(1, 1);
  }

  function openExitDialog() {
    if (overlay)
      return;
    const layer = element("div", styles.layer + ";background:rgba(0,0,0,.6)");
    layer.className = "makeover-overlay makeover-exit";
    const panel = element("div", styles.panel + ";background:#faf6f0");
    panel.appendChild(element("div", "", "Leave the game?"));
    const yes = element("button", styles.button + ";background:#60b860", "Yes");
    const no = element("button", styles.button + ";background:#d66060", "No");
    yes.className = "makeover-yes";
    no.className = "makeover-no";
    panel.appendChild(yes);
    panel.appendChild(no);
    layer.appendChild(panel);
    overlay = { layer: layer, kind: "exit", timer: 0, no: no };
    no.onclick = closeOverlay;
    // A page cannot close itself: it offers to play again, from the start, once the last
    // writes are in IndexedDB.
    yes.onclick = function () {
      Module._makeover_leave();
      closeOverlay();
      pagePanel("Thanks for playing!", "", "Play again", function () {
        whenSaved(function () { location.reload(); });
      });
    };
    stageElement().appendChild(layer);
    Module._makeover_overlay_shown(1, 0);
  }

  // ---- The grown-ups' gate ----
  // Over the game, which plays on under it (as under the desktop host's); it takes the keys.
  // Once passed it offers what was asked for on a button of its own: a browser shares only in
  // answer to a tap, and the keypad's last touch may be seconds old by then.
  const gateFailed = "Not for children: nothing was opened";
  // Sizes in hundredths of the game's width (cqw of the layer), in pixels where the browser has
  // no container units.
  const gateStyles = {
    panel: "background:#ecf4fc;border-radius:4cqw;padding:4cqw 4cqw 3cqw;width:90cqw;" +
      "box-sizing:border-box;font-weight:normal;text-align:center",
    title: "font-weight:bold;font-size:6.5cqw;margin-bottom:3cqw",
    line: "font-size:4.6cqw;line-height:1.3",
    sum: "font-weight:bold;font-size:6.5cqw;line-height:1.4",
    keys: "display:grid;grid-template-columns:repeat(5,1fr);gap:2cqw;margin:4cqw 0 3cqw",
    key: "height:13cqw;border:none;border-radius:2cqw;background:#466eb4;color:#fff;" +
      "font-weight:bold;font-size:7.5cqw;padding:0;cursor:pointer;touch-action:none",
    track: "height:2.4cqw;border-radius:1.2cqw;background:#c8d0dc;overflow:hidden",
    fill: "height:100%;width:0;background:#60b860",
    go: "display:block;margin:5cqw auto 1cqw;border:none;border-radius:3cqw;background:#60b860;" +
      "color:#fff;font-weight:bold;font-size:6cqw;padding:3cqw 6cqw;cursor:pointer",
    cancel: "display:block;margin:4cqw auto 0;border:none;border-radius:2cqw;background:#9696a0;" +
      "color:#fff;font-weight:bold;font-size:5cqw;padding:2cqw 8cqw;cursor:pointer",
  };
  const kPixelsPerCqw = 4.5;

  // Each size in cqw, after the same size in pixels for a browser that does not know cqw.
  function gateStyle(name) {
    return gateStyles[name].replace(/([a-z-]+):([^;]*cqw[^;]*)/g, function (all, property, value) {
      const pixels = value.replace(/([\d.]+)cqw/g, function (unit, n) {
        return Math.round(n * kPixelsPerCqw) + "px";
      });
      return property + ":" + pixels + ";" + all;
    });
  }

  // The device back of a phone goes back in the page's history: while a gate is up an entry of
  // the page's own is on top, so that back closes the gate and the page stays.
  const backKey = { ours: false, leaving: false };
  function holdBackKey() {
    if (backKey.ours || backKey.leaving)
      return;
    history.pushState({ makeoverGate: true }, "");
    backKey.ours = true;
  }

  function releaseBackKey() {
    if (!backKey.ours)
      return;
    backKey.ours = false;
    backKey.leaving = true;
    history.back();
  }

  window.addEventListener("popstate", function () {
    const gateUp = overlay && overlay.kind === "gate";
    if (backKey.leaving) {
      backKey.leaving = false;
      if (gateUp)
        holdBackKey();
      return;
    }
    backKey.ours = false;
    if (gateUp)
      overlay.back();
  });

  // A finger lifted anywhere, on the gate or off the page's game, ends a hold of its keypad.
  ["pointerup", "pointercancel"].forEach(function (type) {
    window.addEventListener(type, function () {
      if (overlay && overlay.gate)
        overlay.gate.release();
    }, { capture: true });
  });

  // Asks a grown-up; once the gate is passed, `offer()` answers what it offers ({ words: the
  // name of its words, go: what the button does }), or null for nothing.
  function askGrownUp(offer) {
    if (overlay)
      return;
    const gate = new MakeoverGate();
    gate.ask(navigator.language);
    const words = gate.words;
    const layer = element("div", styles.layer + ";background:rgba(0,0,0,.59);container-type:size;" +
                          "touch-action:none;-webkit-touch-callout:none");
    layer.className = "makeover-overlay makeover-gate";
    layer.oncontextmenu = function (event) { event.preventDefault(); };
    const panel = element("div", gateStyle("panel"));
    panel.lang = words.language;
    panel.appendChild(element("div", gateStyle("title"), words.title));
    const question = element("div", "");
    question.appendChild(element("div", gateStyle("line"), words.before));
    const sum = element("div", gateStyle("sum"), gate.sum());
    sum.className = "makeover-gate-sum";
    question.appendChild(sum);
    question.appendChild(element("div", gateStyle("line"), words.after));
    const keys = element("div", gateStyle("keys"));
    MakeoverGate.kKeyDigits.forEach(function (digit, index) {
      const key = element("button", gateStyle("key"), String(digit));
      key.type = "button";
      key.className = "makeover-gate-key";
      key.onpointerdown = function (event) {
        event.preventDefault();
        gate.press(index);
        settle();
      };
      keys.appendChild(key);
    });
    const track = element("div", gateStyle("track"));
    const fill = element("div", gateStyle("fill"));
    fill.className = "makeover-gate-hold";
    track.appendChild(fill);
    const cancel = element("button", gateStyle("cancel"), words.cancel);
    cancel.type = "button";
    cancel.className = "makeover-gate-cancel";
    [question, keys, track, cancel].forEach(function (e) { panel.appendChild(e); });
    layer.appendChild(panel);

    // The back key and cancel give up; once passed they close the offer.
    overlay = { layer: layer, kind: "gate", timer: 0, frame: 0, gate: gate, cancel: cancel,
                back: function () {
                  gate.cancel();
                  settle();
                } };
    const shown = overlay;
    cancel.onclick = shown.back;
    let settled = false;
    function settle() {
      if (gate.outcome === "asking" || settled || overlay !== shown)
        return;
      settled = true;
      const offered = gate.outcome === "passed" ? offer() : null;
      if (offered)
        return offerAfterGate(shown, words[offered.words], [question, keys, track], offered.go);
      if (gate.outcome === "failed")
        notice(gateFailed);
      closeOverlay();
    }
    let last = null;
    function frame(now) {
      if (last !== null)
        gate.advance((now - last) / 1000);
      last = now;
      fill.style.width = (100 * gate.holdProgress()).toFixed(1) + "%";
      settle();
      if (overlay === shown && gate.outcome === "asking")
        shown.frame = requestAnimationFrame(frame);
    }
    shown.frame = requestAnimationFrame(frame);
    stageElement().appendChild(layer);
    holdBackKey();
    Module._makeover_overlay_shown(1, 0);
  }

  // The passed gate's question gives way to the button of what it offers; cancel stays. The
  // finger that held the last digit lifts over them: only a touch of their own counts.
  function offerAfterGate(shown, words, asked, go) {
    asked.forEach(function (e) { e.remove(); });
    const button = element("button", gateStyle("go"), words);
    button.type = "button";
    button.className = "makeover-gate-go";
    shown.cancel.before(button);
    shown.back = closeOverlay;
    [[button, function () { go(); closeOverlay(); }], [shown.cancel, closeOverlay]].forEach(
      function (answer) {
        let touched = false;
        answer[0].onpointerdown = function () { touched = true; };
        answer[0].onclick = function () {
          if (touched)
            answer[1]();
        };
      });
  }

  // shareFb and shareTwitter: the photo as it is when the grown-up allows it.
  function askToSharePhoto() {
    askGrownUp(function () {
      const file = savedPhoto();
      return file && { words: sharesFiles(file) ? "share" : "download",
                       go: function () { sharePhoto(file); } };
    });
  }

  // shareApp, where the browser has a share sheet; without one nothing would leave the game.
  function askToSharePage() {
    if (navigator.share)
      askGrownUp(function () { return { words: "shareGame", go: sharePage }; });
  }

  // The back key while an overlay is up: closes an advert or video whose close button shows,
  // answers no to the exit dialog, gives up the gate.
  window.addEventListener("keydown", function (event) {
    if (!overlay || (event.key !== "Escape" && event.key !== "Backspace"))
      return;
    if (overlay.back)
      return overlay.back();
    const close = overlay.no || overlay.layer.querySelector(".makeover-close");
    if (close && close.style.display !== "none")
      close.click();
  });

  // ---- Sound ----
  let audio = null;
  const sound = { musicVolume: 1, effectsVolume: 1, music: null, effects: new Map(), nextId: 1,
                  buffers: new Map(), waitingMusic: null };
  // Browsers start sound only after the player's first touch, click or key (the events they
  // count as one: the end of a touch or click, a key). Until then no context is made (a
  // browser warns of one made before) and the music waits; effects before it go unheard.
  const activation = navigator.userActivation;
  let mayPlay = !activation || activation.hasBeenActive;
  function wake() {
    mayPlay = true;
    if (!audio && sound.waitingMusic) {
      const waiting = sound.waitingMusic;
      sound.waitingMusic = null;
      methods.playMusic(waiting[0], waiting[1]);
    }
    if (audio && audio.context.state === "suspended" && !sound.paused)
      audio.context.resume();
  }
  ["pointerup", "touchend", "click", "keydown"].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true });
  });

  function context() {
    if (audio)
      return audio;
    const Context = window.AudioContext || window.webkitAudioContext;
    audio = { context: new Context() };
    if (sound.paused)
      audio.context.suspend();
    audio.output = audio.context.createGain();
    audio.analyser = audio.context.createAnalyser();
    audio.output.connect(audio.analyser);
    audio.analyser.connect(audio.context.destination);
    audio.music = audio.context.createGain();
    audio.effects = audio.context.createGain();
    audio.music.gain.value = sound.musicVolume;
    audio.effects.gain.value = sound.effectsVolume;
    audio.music.connect(audio.output);
    audio.effects.connect(audio.output);
    return audio;
  }

  // The decoded sound of a file of the game's assets (the studio's first, then the pack).
  function buffer(name) {
    if (!sound.buffers.has(name)) {
      const bytes = ["/assets/", "/pack/"].map(function (dir) {
        try { return FS.readFile(dir + name); } catch (e) { return null; }
      }).find(function (b) { return b; });
      sound.buffers.set(name, bytes
        ? context().context.decodeAudioData(bytes.slice().buffer)
        : Promise.reject(new Error("no such sound: " + name)));
    }
    return sound.buffers.get(name);
  }

  // Starts a source of a file on an output once decoded, unless it was stopped before.
  function play(name, loop, output, rate, pan, gain) {
    const a = context();
    const voice = { source: null, stopped: false };
    buffer(name).then(function (decoded) {
      if (voice.stopped)
        return;
      const source = a.context.createBufferSource();
      source.buffer = decoded;
      source.loop = loop;
      source.playbackRate.value = rate;
      let node = source;
      if (gain !== 1) {
        const g = a.context.createGain();
        g.gain.value = gain;
        node.connect(g);
        node = g;
      }
      if (pan !== 0 && a.context.createStereoPanner) {
        const p = a.context.createStereoPanner();
        p.pan.value = Math.max(-1, Math.min(1, pan));
        node.connect(p);
        node = p;
      }
      node.connect(output);
      voice.source = source;
      source.start();
    }, function (error) { console.error("sound " + name + ": " + error.message); });
    return voice;
  }

  function stop(voice) {
    if (!voice)
      return;
    voice.stopped = true;
    if (voice.source)
      voice.source.stop();
  }

  const methods = {
    getScaleLevel: function () { return 1; },
    playMusic: function (name, loop) {
      stop(sound.music);
      sound.music = null;
      sound.waitingMusic = mayPlay ? null : [name, loop];
      if (mayPlay)
        sound.music = play(name, loop, context().music, 1, 0, 1);
    },
    pauseMusic: function () { if (sound.music && sound.music.source) sound.music.source.playbackRate.value = 0; },
    resumeMusic: function () { if (sound.music && sound.music.source) sound.music.source.playbackRate.value = 1; },
    stopMusic: function () { stop(sound.music); sound.music = null; sound.waitingMusic = null; },
    setMusicVolume: function (v) {
      sound.musicVolume = v;
      if (audio)
        audio.music.gain.value = v;
    },
    playEffect: function (name, loop, pitch, pan, gain) {
      const id = sound.nextId++;
      if (!mayPlay)
        return id;
      const voice = play(name, loop, context().effects, pitch > 0 ? pitch : 1, pan, gain);
      sound.effects.set(id, voice);
      if (!loop)
        buffer(name).then(function (b) {
          setTimeout(function () { sound.effects.delete(id); }, b.duration * 1000 + 100);
        }, function () { sound.effects.delete(id); });
      return id;
    },
    stopEffect: function (id) { stop(sound.effects.get(id)); sound.effects.delete(id); },
    stopAllEffects: function () { sound.effects.forEach(stop); sound.effects.clear(); },
    setEffectsVolume: function (v) {
      sound.effectsVolume = v;
      if (audio)
        audio.effects.gain.value = v;
    },
    pauseAllSounds: function () { sound.paused = true; if (audio) audio.context.suspend(); },
    resumeAllSounds: function () { sound.paused = false; if (audio) audio.context.resume(); },
  };
  const signatures = {
    getScaleLevel: "()F",
    playMusic: "(Ljava/lang/String;Z)V",
    pauseMusic: "()V",
    resumeMusic: "()V",
    stopMusic: "()V",
    setMusicVolume: "(F)V",
    playEffect: "(Ljava/lang/String;ZFFF)I",
    stopEffect: "(I)V",
    stopAllEffects: "()V",
    setEffectsVolume: "(F)V",
    pauseAllSounds: "()V",
    resumeAllSounds: "()V",
  };
  shows.forEach(function (entry) {
    const name = entry[0], what = entry[2];
    signatures[name] = entry[1];
    methods[name] = function () {
      if (what === "exit")
        openExitDialog();
      else if (what === "photo")
        askToSharePhoto();
      else if (what === "page")
        askToSharePage();
      else if (what !== "nothing")
        openAdvert(what);
    };
  });

  const host = Module.host || {};
  host.signatures = Object.assign({}, signatures, host.signatures || {});
  Object.keys(methods).forEach(function (name) {
    if (!host[name])
      host[name] = methods[name];
  });
  // For tests and the embedding page: the output, to see that sound reaches it.
  host.audioAnalyser = function () { return audio ? audio.analyser : null; };
  host.closeOverlay = closeOverlay;
  Module.host = host;
})();
