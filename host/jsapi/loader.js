// The loader: google.load records the packages a page asks for (the
// visualization package is part of this script, so nothing is fetched), and
// google.setOnLoadCallback runs its function once the document has loaded,
// at once (on the next turn) when that has already happened.
const Offered = new Set(['visualization']);

function createLoader(window) {
  const packages = {};

  function setOnLoadCallback(callback) {
    if (typeof callback !== 'function') {
      throw new TypeError('setOnLoadCallback: give the function to run once the page has loaded');
    }
    if (window.document.readyState === 'complete') {
      window.setTimeout(callback, 0);
    } else {
      window.addEventListener('load', () => callback(), { once: true });
    }
  }

  function load(name, version, settings) {
    if (!Offered.has(name)) {
      window.console.warn(`google.load: this script host offers only the visualization ` +
                          `package, not "${name}"`);
      return;
    }
    packages[name] = String(version);
    if (settings && typeof settings.callback === 'function') {
      setOnLoadCallback(settings.callback);
    }
  }

  return { load, setOnLoadCallback, packages };
}

export { createLoader };
