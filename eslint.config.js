// ESLint over the script host, its tests and the page benchmark: the
// recommended rules, with the globals of where each file runs.
import js from '@eslint/js';
import globals from 'globals';

// The page's own globals, which the browser tests and the benchmark read in the page.
const PageGlobals = {
  google: 'readonly', links: 'readonly', network: 'readonly', nodesTable: 'readonly',
  linksTable: 'readonly',
};

export default [
  { ignores: ['build/', 'node_modules/'] },
  {
    files: ['host/**/*.js', 'tests/host/**/*.js', 'tests/browser/**/*.js', 'bench/*.js',
            'tools/*.js', 'eslint.config.js'],
    linterOptions: { reportUnusedDisableDirectives: 'error' },
  },
  js.configs.recommended,
  // The modules of the served scripts run in the page.
  {
    files: ['host/**/*.js'],
    ignores: ['host/build.js'],
    languageOptions: { globals: globals.browser },
  },
  // Run by node: the builds and the tests of the host's modules.
  {
    files: ['host/build.js', 'tools/*.js', 'tests/host/**/*.js', 'eslint.config.js'],
    languageOptions: { globals: globals.node },
  },
  // Run by node, handing functions to the page they open.
  {
    files: ['tests/browser/**/*.js', 'bench/*.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser, ...PageGlobals } },
  },
];
