// Opens the simulator's HTML report in headless Chromium, as a designer opens it from disk, and checks that it
// loads without an error and that every chart has its marks drawn.
//   node report_page.js REPORT.html SERIES
// SERIES: how many content folders the report compares (their lines are drawn in as many colours).
const { chromium } = require('playwright-core');

const [report, seriesText] = process.argv.slice(2);
const series = Number(seriesText || '1');

// What each kind of chart must hold, as CSS selectors of marks with a visible size.
const marks = {
  money: ['.mark.line', '.mark.key', '.mark.purchase', '.mark.gift', '.mark.wait', '.mark.band'],
  income: ['.mark.line', '.mark.band'],
  deliveries: ['.mark.line', '.mark.milestone', '.mark.reached'],
};

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM,
    // A closed network: no background connections, no first-run or update checks.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
    await page.goto(`file://${require('path').resolve(report)}`, { waitUntil: 'load' });

    const charts = await page.evaluate((wanted) => {
      const visible = (element) => {
        const box = element.getBBox();
        return box.width > 0 || box.height > 0;
      };
      return [...document.querySelectorAll('svg.chart')].map((svg) => {
        const kind = [...svg.classList].find((name) => name in wanted) || '?';
        const found = {};
        for (const selector of wanted[kind] || []) {
          found[selector] = [...svg.querySelectorAll(selector)].filter(visible).length;
        }
        const colours = new Set([...svg.querySelectorAll('.mark.line')].map((line) => line.getAttribute('stroke')));
        const section = svg.closest('section');
        return { kind, found, colours: colours.size, level: section ? section.querySelector('h2').textContent : '' };
      });
    }, marks);

    if (charts.length === 0) problems.push('no chart on the page');
    for (const kind of Object.keys(marks)) {
      if (!charts.some((chart) => chart.kind === kind)) problems.push(`no ${kind} chart`);
    }
    for (const chart of charts) {
      for (const [selector, count] of Object.entries(chart.found)) {
        if (count === 0) problems.push(`${chart.level}, ${chart.kind} chart: no ${selector} drawn`);
      }
      if (chart.colours < series) {
        problems.push(`${chart.level}, ${chart.kind} chart: ${chart.colours} series drawn, ${series} expected`);
      }
    }
    const tables = await page.$$eval('table.purchases td', (cells) => cells.map((cell) => cell.textContent));
    if (!tables.some((text) => /^Dock \d+ level \d+$/.test(text))) problems.push('no purchase named in the tables');
    console.log(`${charts.length} charts checked`);
  } finally {
    await browser.close();
  }
  for (const problem of problems) console.error(`FAIL: ${problem}`);
  console.log(`${problems.length === 0 ? 1 : 0} passed, ${problems.length === 0 ? 0 : 1} failed`);
  process.exit(problems.length === 0 ? 0 : 1);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
