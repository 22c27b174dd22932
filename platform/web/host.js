// The page's side of the game: the host activity that the module calls (sound through Web
// Audio; adverts, videos, the exit dialog and notices as overlays on the page), the game's
// folder on IndexedDB, and the arguments main() is given. A page that embeds the game may set
// Module.host (and Module.host.signatures) before this runs to stand in for any of it.
(function () {
  "use strict";
  const page = new URLSearchParams(typeof location === "undefined" ? "" : location.search);
  const tour = page.has("tour");
  const dataDir = "/data";
  const tourDir = "/tour";

  Module.canvas = Module.canvas || document.getElementById("canvas");
  Module.arguments = tour ? ["--tour", tourDir] : ["--lang", navigator.language || ""];
  Module.preRun = [].concat(Module.preRun || [], function mountData() {
    if (tour)
      return;
    // The stored keys come back from IndexedDB before main reads them.
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency("makeover-data");
    FS.syncfs(true, function (error) {
      if (error)
        console.error("the game's folder could not be read from IndexedDB: " + error);
      removeRunDependency("makeover-data");
    });
  });

  // Timings of the overlays, as the desktop host has them: seconds until the close button
  // shows, and the length of a rewarded video.
  const overlayTimes = {
    advert: { closeAfter: 2, length: 0 },
    video: { closeAfter: 4, length: 0 },
    rewarded: { closeAfter: 1, length: 5 },
  };
  const noticeSeconds = 2.5;

  // Methods that show something: name, signature, what they show, the notice's text.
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
    ["moreGames", "()V", "notice", "On a phone: the studio's other games in the store"],
    ["showChartboost_MOREAPP", "()V", "notice", "On a phone: a page of more games"],
    ["rateUs", "()V", "notice", "On a phone: this game's store page, to rate it"],
    ["shareApp", "()V", "notice", "On a phone: the share sheet, to share the game"],
    ["shareFb", "()V", "notice", "On a phone: Facebook, to share the photo"],
    ["shareTwitter", "()V", "notice", "On a phone: Twitter, to share the photo"],
    ["game1_link", "()V", "notice", "On a phone: the store page of game 1"],
    ["game2_link", "()V", "notice", "On a phone: the store page of game 2"],
    ["game3_link", "()V", "notice", "On a phone: the store page of game 3"],
    ["game4_link", "()V", "notice", "On a phone: the store page of game 4"],
    ["game_desc", "()V", "notice", "On a phone: the game's description page"],
    ["playphone_showLederBoard", "()V", "notice", "On a phone: the PlayPhone leaderboard"],
    ["playphone_submitscore", "()V", "notice", "On a phone: the score sent to PlayPhone"],
    ["viewBoard", "()V", "notice", "On a phone: the leaderboard"],
    ["showLeaderBoard", "()V", "notice", "On a phone: the leaderboards"],
    ["showLeaderboard", "()V", "notice", "On a phone: the leaderboard"],
    ["showAchievements", "()V", "notice", "On a phone: the achievements"],
    ["unlockAchievement", "()V", "notice", "On a phone: an achievement unlocked"],
    ["incrementAchievement", "()V", "notice", "On a phone: an achievement advanced"],
    ["Submit_Score", "(J)V", "notice", "On a phone: the score sent to the leaderboard:"],
    ["gameServicesSignIn", "()V", "notice", "On a phone: the game services sign-in"],
    ["gameServicesSignOut", "()V", "notice", "On a phone: signed out of game services"],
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

  function closeOverlay() {
    if (!overlay)
      return;
    overlay.layer.remove();
    clearInterval(overlay.timer);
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
    yes.onclick = function () {
      panel.textContent = "Thanks for playing!";
      Module._makeover_leave();
    };
    stageElement().appendChild(layer);
    Module._makeover_overlay_shown(1, 0);
  }

  // The back key while an overlay is up: closes an advert or video whose close button shows,
  // answers no to the exit dialog.
  window.addEventListener("keydown", function (event) {
    if (!overlay || (event.key !== "Escape" && event.key !== "Backspace"))
      return;
    const close = overlay.no || overlay.layer.querySelector(".makeover-close");
    if (close && close.style.display !== "none")
      close.click();
  });

  // ---- Sound ----
  let audio = null;
  const sound = { musicVolume: 1, effectsVolume: 1, music: null, effects: new Map(), nextId: 1,
                  buffers: new Map() };

  // The context, made at the first sound; browsers that want a gesture first get it resumed
  // at the first press or key.
  function context() {
    if (audio)
      return audio;
    const Context = window.AudioContext || window.webkitAudioContext;
    audio = { context: new Context() };
    audio.output = audio.context.createGain();
    audio.analyser = audio.context.createAnalyser();
    audio.output.connect(audio.analyser);
    audio.analyser.connect(audio.context.destination);
    audio.music = audio.context.createGain();
    audio.effects = audio.context.createGain();
    audio.music.connect(audio.output);
    audio.effects.connect(audio.output);
    const wake = function () {
      if (audio.context.state === "suspended" && !sound.paused)
        audio.context.resume();
    };
    ["pointerdown", "touchstart", "keydown"].forEach(function (type) {
      window.addEventListener(type, wake, { capture: true });
    });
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
      sound.music = play(name, loop, context().music, 1, 0, 1);
    },
    pauseMusic: function () { if (sound.music && sound.music.source) sound.music.source.playbackRate.value = 0; },
    resumeMusic: function () { if (sound.music && sound.music.source) sound.music.source.playbackRate.value = 1; },
    stopMusic: function () { stop(sound.music); sound.music = null; },
    setMusicVolume: function (v) { context().music.gain.value = v; },
    playEffect: function (name, loop, pitch, pan, gain) {
      const id = sound.nextId++;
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
    setEffectsVolume: function (v) { context().effects.gain.value = v; },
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
    const name = entry[0], what = entry[2], text = entry[3];
    signatures[name] = entry[1];
    methods[name] = function (argument) {
      if (what === "exit")
        openExitDialog();
      else if (what === "notice")
        notice(argument === undefined ? text : text + " " + argument);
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
