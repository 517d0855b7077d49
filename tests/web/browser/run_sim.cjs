// Runs the browser build's simulator under node: `node --no-experimental-fetch run_sim.cjs SITE ARGS...`
// prints what `crateworks sim ARGS...` prints and exits with its code.
const path = require('path');
const site = path.resolve(process.argv[2]);
const factory = require(path.join(site, 'crateworks-sim.js'));
factory({
  locateFile: (name) => path.join(site, name),
  print: (line) => process.stdout.write(line + '\n'),
  printErr: (line) => process.stderr.write(line + '\n'),
  onExit: (code) => { process.exitCode = code; },
}).then((module) => {
  try {
    module.callMain(process.argv.slice(3));
  } catch (e) {
    if (!(e && e.name === 'ExitStatus')) throw e;
  }
});
