// The browser test: serves the web build on 127.0.0.1, opens it in Debian's chromium (headless) as a phone
// held sideways with touch, plays the first battle by taps (placement, FIGHT!, the reward), reloads the page
// and checks that the run goes on from the menu's Continue. Screenshots and the figures go to OUT.
//   node web/test/browser-test.mjs SITE_DIR [OUT_DIR]
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const site = path.resolve(process.argv[2] || 'build-web/site');
const out = path.resolve(process.argv[3] || path.join(path.dirname(site), 'browser-test'));
const nodeDir = process.env.TRENCHLINE_WEB_NODE || path.join(os.homedir(), '.cache/trenchline-web/node');
const require = createRequire(path.join(nodeDir, 'package.json'));
const puppeteer = require('puppeteer-core');

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const logLines = [];
const figures = {};
let step = 0;

function fail(message) { throw new Error(message); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    const timer = setTimeout(() => reject(new Error('the web server did not start')), 10000);
    server.stdout.on('data', (d) => {
      const m = /port (\d+)/.exec(String(d));
      if (m) { clearTimeout(timer); resolve({ server, port: Number(m[1]) }); }
    });
    server.on('exit', (code) => reject(new Error('the web server exited: ' + code)));
  });
}

async function main() {
  const { server, port } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trenchline-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.TRENCHLINE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => logLines.push(m.text()));
    page.on('pageerror', (e) => logLines.push('PAGE ERROR ' + e.message));
    await page.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
      viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
    });
    const url = `http://127.0.0.1:${port}/?args=--seed%2011`;

    const shot = async (name) => {
      step += 1;
      await page.screenshot({ path: path.join(out, `${String(step).padStart(2, '0')}-${name}.png`) });
    };
    const scene = () => page.evaluate(() => Module.ccall('trenchline_scene', 'string', [], []));
    const frames = () => page.evaluate(() => (window.Module && Module.calledRun) ? Module.ccall('trenchline_frames', 'number', [], []) : 0);
    const waitFor = async (what, probe, seconds) => {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const v = await probe();
        if (v) return v;
        if (Date.now() > end) { await shot('timeout'); fail(`timed out after ${seconds} s waiting for ${what} (scene ${await scene().catch(() => '?')})`); }
        await sleep(100);
      }
    };
    const untilScene = (name, seconds = 20) => waitFor(`scene ${name}`, async () => (await scene()) === name, seconds);
    // Reference pixels (1920x1080) to page pixels: the canvas fills the page, the picture is fitted and centred.
    const toPage = async (x, y) => page.evaluate((rx, ry) => {
      const r = Module.canvas.getBoundingClientRect();
      const s = Math.min(r.width / 1920, r.height / 1080);
      return [r.left + (r.width - 1920 * s) / 2 + rx * s, r.top + (r.height - 1080 * s) / 2 + ry * s];
    }, x, y);
    const tap = async (x, y) => {
      const [px, py] = await toPage(x, y);
      await page.touchscreen.tap(px, py);
      await sleep(120);
    };
    const button = (name) => page.evaluate((n) => Module.ccall('trenchline_button', 'string', ['string'], [n]), name);
    const tapOn = async (name, seconds = 20) => {
      const at = await waitFor(`button ${name}`, () => button(name), seconds);
      const [x, y] = at.split(' ').map(Number);
      await tap(x, y);
    };
    const load = async () => {
      const t0 = Date.now();
      await page.goto(url, { waitUntil: 'load' });
      await waitFor('the first frame', async () => (await frames()) > 0, 60);
      const first = Date.now() - t0;
      return first;
    };

    // Fresh profile: the first start.
    const tLoad = Date.now();
    figures.firstFrameMs = await load();
    await untilScene('Menu');
    await waitFor('the menu', () => button('NewGameButton'), 30);
    await sleep(500);
    await shot('menu');
    // Held upright, the page asks for the phone to be turned.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false });
    await sleep(300);
    await shot('portrait');
    if (!(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none')))
      fail('held upright, the page does not ask to turn the phone');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
    await sleep(300);

    await tapOn('NewGameButton', 30);
    await untilScene('GeneralSelectionMenu');
    await sleep(1500);
    await tapOn('General0');
    await sleep(400);
    await shot('general');
    await tapOn('Confirm');
    await untilScene('GameScene');
    figures.firstBattleSceneMs = Date.now() - tLoad;  // includes the test's own taps and pauses on the way
    await sleep(2500);
    // The commander's welcome: each tap finishes a line or goes on to the next.
    for (let i = 0; i < 10; ++i) { await tap(960, 300); await sleep(400); }
    await sleep(1000);
    await shot('planning');
    const rows = [470, 600, 730];
    for (let i = 0; i < 3; ++i) {
      await tapOn(`UnitSlot${i}*`);
      await sleep(250);
      await tap(420, rows[i]);
      await sleep(250);
    }
    await shot('placed');
    figures.firstPlayableBattleMs = Date.now() - tLoad;
    await tapOn('NextDayButton');
    // A busy battle: the browser's frame times while it runs.
    await sleep(1500);
    figures.battleFrames = await page.evaluate(() => new Promise((resolve) => {
      const times = []; let last = performance.now();
      const tick = (now) => { times.push(now - last); last = now;
        if (times.length < 180) requestAnimationFrame(tick); else resolve(times); };
      requestAnimationFrame(tick);
    }));
    figures.battleEngineMs = await page.evaluate(() => ({
      mean: Module.ccall('trenchline_frame_work_mean_ms', 'number', [], []),
      max: Module.ccall('trenchline_frame_work_max_ms', 'number', [], []) }));
    await shot('battle');
    await tapOn('RewardCard1', 300);
    await sleep(1500);
    await shot('reward');
    await tapOn('ConfirmButton');
    await untilScene('MapScene');
    await sleep(2000);
    await shot('map');
    // Give the last write its flush to the browser's storage.
    await sleep(1000);

    // A reload: the same profile, the run goes on.
    const tReload = Date.now();
    figures.reloadFirstFrameMs = await load();
    await untilScene('Menu');
    await tapOn('ContinueButton', 30);
    figures.reloadToContinueMs = Date.now() - tReload;
    await untilScene('MapScene');
    await sleep(1500);
    await shot('continued');

    const errors = logLines.filter((l) => /PAGE ERROR|Aborted|exception/i.test(l));
    if (errors.length) fail('the page reported errors:\n' + errors.join('\n'));
    const t = figures.battleFrames.slice(10).sort((a, b) => a - b);
    figures.battleFrameMs = { median: t[Math.floor(t.length / 2)], p95: t[Math.floor(t.length * 0.95)], max: t[t.length - 1] };
    delete figures.battleFrames;
    fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log('browser test passed: ' + JSON.stringify(figures));
  } finally {
    fs.writeFileSync(path.join(out, 'console.log'), logLines.join('\n') + '\n');
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error('browser test FAILED: ' + e.message + `\n(console in ${out}/console.log)`); process.exit(1); });
