// The page around the game: the query string as the program's options, the loading bar, the
// console as the program's output, and what browsers allow only after a touch or a click (sound,
// full screen, notifications).
'use strict';
var Module = (function () {
  // ?level=1&autoplay&seed=5 -> --level 1 --autoplay --seed 5; env.NAME=value sets the program's
  // environment variable NAME (CHOMP_GEO_URL and the like, as on the desktop).
  var environment = {};
  function argumentsFromQuery(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, key) {
      if (key.indexOf('env.') === 0) {
        environment[key.slice(4)] = value;
        return;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    if (args.indexOf('--data-dir') < 0) args.push('--data-dir', '/data');
    return args;
  }

  // The canvas is drawn at the device's pixel ratio, at most 2: a phone's 3x screen would triple the
  // pixels to fill for a picture that the eye barely tells apart. SDL reads the ratio from here.
  var MAX_PIXEL_RATIO = 2;
  var realRatio = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio') ||
                  Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (realRatio && realRatio.get) {
    Object.defineProperty(window, 'devicePixelRatio', {
      get: function () { return Math.min(realRatio.get.call(window), MAX_PIXEL_RATIO); },
      configurable: true,
    });
  }

  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var text = loading.querySelector('.text');
  var canvas = document.getElementById('canvas');

  function firstTouch() {
    window.removeEventListener('pointerdown', firstTouch, true);
    window.removeEventListener('keydown', firstTouch, true);
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    var root = document.documentElement;
    if (matchMedia('(pointer: coarse)').matches && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
    }
    if (typeof Notification !== 'undefined' && Notification.permission === 'default') {
      Notification.requestPermission().catch(function () {});
    }
  }
  window.addEventListener('pointerdown', firstTouch, true);
  window.addEventListener('keydown', firstTouch, true);
  // Never scroll or zoom the page under a drag or a pinch.
  ['touchstart', 'touchmove', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, {passive: false});
  });

  return {
    canvas: canvas,
    arguments: argumentsFromQuery(location.search),
    chompEnvironment: environment,
    print: function (line) { console.log(line); },
    printErr: function (line) { if (/^error/.test(line)) console.error(line); else console.log(line); },
    setStatus: function (status) {
      // "Downloading data... (12/345)"
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (status) text.textContent = status.replace(/\s*\(.*\)$/, '');
    },
    onRuntimeInitialized: function () { loading.style.display = 'none'; },
    onAbort: function (what) { text.textContent = 'The game stopped: ' + what; loading.style.display = ''; },
  };
})();
