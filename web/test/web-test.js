// The browser build in headless Chromium: one touch on a phone starts the audio; the page
// loads with no console error (and no warning before its first gesture, which opens the
// audio), a click on
// the add-rope button buys a rope (seen in the state and in the picture's pixels), and a
// reload keeps the money and the reel, and an hour with the page hidden is offered on return.
// The rate-us prompt never comes there (no store link), and does with a link, whose page its
// rate button opens. Also measures the frame time. Exits
// non-zero on a
// failure, saying which.
// At the end, the installable page: its manifest parses, its service worker runs, and with the
// server stopped a reload still starts the game.
//   node web-test.js URL OUTPUT_DIR SERVER_PID
const puppeteer = require('puppeteer-core');
const fs = require('fs');
const path = require('path');

const [url, output, serverPid] = process.argv.slice(2);
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok)
    failures.push(what);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The game's state dump once the game has started (its start-up takes two frames).
async function state(page) {
  for (let i = 0; i < 100; i++) {
    const text = await page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun)
                                               ? Module.UTF8ToString(Module._ropeline_state()) : '{}');
    const dump = JSON.parse(text);
    if (dump.initialized)
      return dump;
    await sleep(100);
  }
  throw new Error('the game did not start');
}

// How many pixels of the ring's region are of a level-1 rope's red.
async function redPixels(page, file) {
  await page.screenshot({path: file});
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(60, 480, 420, 220).data;
    let count = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if (pixels[i] > 100 && pixels[i + 1] < pixels[i] * 0.5 && pixels[i + 2] < pixels[i] * 0.5)
        count++;
    return count;
  }, fs.readFileSync(file).toString('base64'));
}

// The game's line once it runs in the page. Waiting for it runs no script in the page, which
// `evaluate` and `waitForFunction` would, and the browser would count as a gesture.
const RunningLine = 'The game runs in the page';

// A page of its own (its own storage too) as a phone shows it: touch only, pixel ratio 3.
async function phonePage(browser, width, height) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  return page;
}

// Resolves once `page` logs a line holding `text`; rejects after `ms`.
function consoleLine(page, text, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no console line '${text}' in ${ms} ms`)), ms);
    page.on('console', (message) => {
      if (message.text().includes(text)) {
        clearTimeout(timer);
        resolve();
      }
    });
  });
}

// One touch on a phone, with the autoplay rule enforced: the audio context runs after it.
async function checkAudioStartsOnTouch(browser, url) {
  const page = await phonePage(browser, 360, 640);
  const running = consoleLine(page, RunningLine, 30000);
  await page.goto(url, {waitUntil: 'load'});
  await running;
  // The middle of the play area: no button there.
  await page.touchscreen.tap(180, 300);
  await sleep(500);
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  check(audio === 'running', `one touch starts the audio (context ${audio})`);
  await page.browserContext().close();
}

// A WebAssembly file that does not arrive: the loading screen says so and offers to try
// again, and the retry, with the file let through, starts the game.
async function checkFailedDownload(browser, url) {
  const page = await phonePage(browser, 360, 640);
  await page.setRequestInterception(true);
  let blocking = true;
  page.on('request', (request) => {
    if (blocking && request.url().endsWith('.wasm'))
      request.abort();
    else
      request.continue();
  });
  await page.goto(url, {waitUntil: 'load'});
  const failure = await page.waitForSelector('#failure:not([hidden])', {timeout: 10000}).catch(() => null);
  const text = failure ? await page.$eval('#failure-text', (element) => element.textContent) : '';
  check(/could not be downloaded/.test(text), `a blocked WebAssembly file is reported (${JSON.stringify(text)})`);
  await page.screenshot({path: path.join(output, 'web-download-failed.png')});
  blocking = false;
  const running = consoleLine(page, RunningLine, 30000);
  await page.tap('#retry').catch(() => {});
  const started = await running.then(() => true, () => false);
  check(started, 'and "Try again" then starts the game');
  await sleep(500);
  const hidden = await page.$eval('#loader', (element) => element.hidden);
  check(hidden, 'and the loading screen goes once it runs');
  await page.browserContext().close();
}

// Whether the turn-your-phone screen shows.
const turnShown = (page) => page.$eval('#turn', (element) => getComputedStyle(element).display !== 'none');

// A phone on its side (640 x 360) asks to be turned, and shows the game once upright; a short
// wide desktop window keeps the letterboxed game.
async function checkLandscape(browser, url) {
  const page = await phonePage(browser, 640, 360);
  const running = consoleLine(page, RunningLine, 30000);
  await page.goto(url, {waitUntil: 'load'});
  await running;
  check(await turnShown(page), 'a phone on its side asks to be turned');
  await page.screenshot({path: path.join(output, 'web-phone-landscape.png')});
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await sleep(300);
  check(!(await turnShown(page)), 'and upright it shows the game');
  await page.screenshot({path: path.join(output, 'web-phone-portrait.png')});
  await page.setViewport({width: 800, height: 400});
  await sleep(300);
  check(!(await turnShown(page)), 'a short wide desktop window keeps the game');
  await page.browserContext().close();
}

// The rate-us prompt in the browser build, which has no store to send a player to: it never
// comes, and nothing of it is stored. With a link in the remote configuration it comes, and
// its rate button opens that link in a new page, closes the prompt and stores that the player
// agreed, so it never asks again. The prompt's delay and link come from the remote
// configuration's cache in the page's data directory, as a fetch in an earlier session
// leaves it.
async function checkRateUs(browser, url) {
  // Until the prompt shows or `seconds` pass after the page's first reel: the dump it shows in,
  // or null.
  const play = async (page, cache, seconds) => {
    await page.goto(url, {waitUntil: 'load'});
    await state(page);
    await page.evaluate((text) => new Promise((resolve) => {
      FS.writeFile('/data/remote_config.json', text);
      FS.syncfs(false, resolve);
    }), JSON.stringify(cache));
    await page.reload({waitUntil: 'load'});
    await state(page);
    await sleep(1500);
    // The add-rope button: the prompt waits for a first reel.
    await page.mouse.click(95, 840);
    for (let i = 0; i < seconds * 10; i++) {
      const dump = await state(page);
      if (dump.popups.some((popup) => popup.kind === 'PopupRateUs'))
        return dump;
      await sleep(100);
    }
    return null;
  };

  const plain = await browser.createBrowserContext();
  const without = await plain.newPage();
  await without.setViewport({width: 540, height: 960});
  check(await play(without, {RateUsPopupAsTime: '1'}, 5) === null, 'with no store link the rate-us prompt never comes');
  const after = await state(without);
  check(after.prefs.PREF_RATE_US === 0, `and nothing of it is stored (${after.prefs.PREF_RATE_US})`);
  await plain.close();

  const link = 'https://rate.example/ropeline';
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960});
  const pages = [];
  context.on('targetcreated', (target) => pages.push(target.url()));
  const asked = await play(page, {RateUsPopupAsTime: '1', RateUsLink: link}, 10);
  check(asked !== null, 'with a link in the remote cache, the rate-us prompt comes after the delay it gives');
  if (asked === null) {
    await context.close();
    return;
  }
  await sleep(500);
  await page.screenshot({path: path.join(output, 'web-rate-us.png')});
  const opened = pages.length;
  // Its RATE button, under the question, in the page's pixels (the canvas fills the page).
  await page.mouse.click(270, 550);
  await sleep(1000);
  const rated = await state(page);
  const newPages = pages.slice(opened);
  check(newPages.some((target) => target.startsWith(link)), `rating opens the link (${JSON.stringify(newPages)})`);
  check(!rated.popups.some((popup) => popup.kind === 'PopupRateUs'), 'and closes the prompt');
  check(rated.prefs.PREF_RATE_US_ACCEPTED === 1, `and stores that the player agreed (${rated.prefs.PREF_RATE_US_ACCEPTED})`);
  // The rating's page took the front, where a hidden game draws no frames: it goes.
  for (const other of await context.pages()) {
    if (other !== page)
      await other.close();
  }
  await page.bringToFront();
  await sleep(500);
  await page.reload({waitUntil: 'load'});
  const later = await state(page);
  check(later.prefs.PREF_RATE_US_ACCEPTED === 1 && later.prefs.PREF_RATE_US === 1,
        `which a reload keeps (${later.prefs.PREF_RATE_US}, ${later.prefs.PREF_RATE_US_ACCEPTED})`);
  await context.close();
}

// The page as an installed web app: the manifest parses with what an install needs, the
// service worker is active after a load, and once the server is stopped a reload starts the
// game from what it kept. Last: the server is gone after it.
async function checkOffline(browser, url) {
  const page = await phonePage(browser, 360, 640);
  const running = consoleLine(page, RunningLine, 30000);
  await page.goto(url, {waitUntil: 'load'});
  await running;
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()).catch((e) => ({error: e.message})));
  check(manifest.name === 'Ropeline' && manifest.id && manifest.orientation === 'portrait' && manifest.icons.length > 0 &&
        manifest.theme_color && manifest.background_color &&
        manifest.icons.some((icon) => (icon.purpose || '').split(' ').includes('maskable')),
        `the manifest parses with an id, a name, an orientation, icons (a maskable one among them) and colours (${JSON.stringify(manifest).slice(0, 120)})`);
  const icons = await page.evaluate((list) => Promise.all(list.map(async (icon) => {
    const image = new Image();
    image.src = icon.src;
    const drawn = await image.decode().then(() => `${image.naturalWidth}x${image.naturalHeight}`, () => 'none');
    return icon.sizes === 'any' ? drawn !== 'none' : drawn === icon.sizes;
  })), manifest.icons || []);
  check(icons.length >= 2 && icons.every((ok) => ok), `each of the manifest's icons is there at its size (${JSON.stringify(icons)})`);
  const worker = await page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then((registration) => registration.active.state),
    new Promise((resolve) => setTimeout(() => resolve('none in 10 s'), 10000))]));
  check(worker === 'activated', `the service worker is active (${worker})`);

  process.kill(Number(serverPid), 'SIGTERM');
  let down = false;
  for (let i = 0; i < 50 && !down; i++) {
    down = await fetch(url).then(() => false, () => true);
    if (!down)
      await sleep(100);
  }
  check(down, 'the server is stopped');
  const again = consoleLine(page, RunningLine, 30000);
  await page.reload({waitUntil: 'load'}).catch(() => {});
  const started = await again.then(() => true, () => false);
  check(started, 'and a reload starts the game from what the page kept');
  await page.browserContext().close();
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    // As root Chromium runs only unsandboxed; WebGL 2 on the CPU through SwiftShader. Audio
    // waits for a gesture, as on a phone (headless Chromium's own default lets it run).
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=document-user-activation-required'],
  });
  try {
    // Run from the source tree: no served file names the directory it was built in.
    const named = fs.readdirSync(path.join('build', 'web'))
                    .filter((name) => fs.readFileSync(path.join('build', 'web', name)).includes(process.cwd()));
    check(named.length === 0, `no served file names the build's directory (${named.join(', ') || 'none'})`);
    // The packed files are the set-up values and the font cut to the atlas's characters.
    const data = fs.statSync(path.join('build', 'web', 'ropeline.data')).size;
    check(data < 100 * 1024, `the packed files are small (${(data / 1024).toFixed(0)} KB)`);
    await checkAudioStartsOnTouch(browser, url);
    await checkFailedDownload(browser, url);
    await checkLandscape(browser, url);
    await checkRateUs(browser, url);

    const page = await browser.newPage();
    await page.setViewport({width: 540, height: 960});
    // The page's calendar clock, which the test moves on while the page is hidden.
    await page.evaluateOnNewDocument(() => {
      const real = Date.now;
      window.ropelineClockShift = 0;
      Date.now = () => real() + window.ropelineClockShift;
    });
    const errors = [];
    const warnings = [];
    page.on('console', (message) => {
      if (message.type() === 'error')
        errors.push(message.text());
      if (message.type() === 'warning' || message.type() === 'warn')
        warnings.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(error.message));

    // What each download came as.
    const encodings = {};
    page.on('response', (response) => {
      encodings[response.url().split('/').pop()] = response.headers()['content-encoding'] || 'none';
    });
    await page.goto(url, {waitUntil: 'load'});
    const fresh = await state(page);
    check(['ropeline.wasm', 'ropeline.data', 'ropeline.js'].every((name) => encodings[name] === 'br'),
          `the downloads come compressed with Brotli (${JSON.stringify(encodings)})`);
    const firstDownload = await page.evaluate(() => performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource')).reduce((sum, entry) => sum + entry.encodedBodySize, 0));
    check(firstDownload < 1.2e6, `the first download is under 1.2 MB (${(firstDownload / 1e6).toFixed(2)} MB)`);
    const bar = await page.$eval('#track', (track) => track.classList.contains('unsized') ? 'a sweep' : track.firstElementChild.style.width);
    check(parseFloat(bar) === 100, `the loading bar measured the compressed downloads to the end (${bar})`);
    check(fresh.firstGame === true && fresh.money === 15, `a first game with $15 (money ${fresh.money})`);
    await sleep(1500);
    // Until the first gesture the page makes no audio, so nothing of it warns on the console.
    const beforeGesture = [...warnings];
    check(beforeGesture.length === 0, `no console warning before the first gesture${beforeGesture.length ? ': ' + beforeGesture.join(' | ') : ''}`);
    // The add-rope button, in the page's pixels (the canvas fills the 540 x 960 viewport).
    await page.mouse.click(95, 840);
    await sleep(1500);
    const bought = await state(page);
    check(JSON.stringify(bought.line.reels) === '[0]', `the click bought a rope (reels ${JSON.stringify(bought.line.reels)})`);
    check(bought.money < 15, `and paid for it (money ${bought.money})`);
    const red = await redPixels(page, path.join(output, 'web-bought.png'));
    check(red > 200, `the reel is drawn (${red} red pixels)`);

    // The frame time, over three seconds of animation frames.
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const step = (now) => { times.push(now); if (times.length < 180) requestAnimationFrame(step); else resolve(times); };
      requestAnimationFrame(step);
    }));
    const deltas = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
    console.log(`animation frames: median ${deltas[Math.floor(deltas.length / 2)].toFixed(1)} ms apart, ` +
                `95th percentile ${deltas[Math.floor(deltas.length * 0.95)].toFixed(1)} ms`);
    console.log('the game\'s frames (engine and drawing): ' +
                await page.evaluate(() => Module.UTF8ToString(Module._ropeline_frame_stats())));

    // The saves go to IndexedDB every second; then a reload.
    await sleep(2500);
    const before = await state(page);
    await page.reload({waitUntil: 'load'});
    const after = await state(page);
    check(after.firstGame === false, 'the reload is a later game');
    check(JSON.stringify(after.line.reels) === '[0]', `the reload keeps the reel (reels ${JSON.stringify(after.line.reels)})`);
    check(Math.abs(after.money - before.money) < 2, `and the money (${before.money} before, ${after.money} after)`);
    await sleep(1000);
    const redAgain = await redPixels(page, path.join(output, 'web-reloaded.png'));
    check(redAgain > 200, `the reel is drawn after the reload (${redAgain} red pixels)`);

    // An hour with another tab in front, then back: the time away is offered, as on a return
    // from the background.
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    check(hidden === 'hidden', `the game's page is hidden behind another tab (${hidden})`);
    await page.evaluate(() => { window.ropelineClockShift += 3600 * 1000; });
    await sleep(500);
    await page.bringToFront();
    await other.close();
    await sleep(500);
    const back = await state(page);
    const kinds = back.popups.map((popup) => popup.kind);
    check(kinds.includes('PopupOfflineEarnings') && back.offline.away >= 3595 && back.offline.away <= 3605,
          `the hour away is offered on return (popups ${JSON.stringify(kinds)}, away ${back.offline.away} s)`);
    check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
    await checkOffline(browser, url);
  } finally {
    await browser.close();
  }
  if (failures.length) {
    console.log(`web-test: FAILED (${failures.length}): ${failures.join('; ')}`);
    process.exit(1);
  }
  console.log('web-test: PASSED');
})().catch((error) => {
  console.log(`web-test: FAILED: ${error.message}`);
  process.exit(1);
});
