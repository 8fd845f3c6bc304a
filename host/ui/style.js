// The look of the controls on the frame, added once to each document. The
// class names only style; nothing finds a control by them.

const Id = 'tarnwick-tools-style';

const Css = `
.tarnwick-toolbar, .tarnwick-legend {
  position: absolute; z-index: 5; box-sizing: border-box;
  font: 12px/1.3 system-ui, -apple-system, "Segoe UI", "Malgun Gothic", "Apple SD Gothic Neo", sans-serif;
  color: #222; background: rgba(255, 255, 255, 0.92); border: 1px solid #c8c8c8;
  border-radius: 4px; box-shadow: 0 1px 3px rgba(0, 0, 0, 0.12);
}
.tarnwick-toolbar {
  top: 6px; left: 6px; display: flex; flex-wrap: wrap; align-items: center; gap: 2px;
  padding: 2px; max-width: calc(100% - 12px);
}
.tarnwick-toolbar button, .tarnwick-toolbar select, .tarnwick-legend button {
  font: inherit; color: inherit; cursor: pointer;
}
.tarnwick-toolbar > button, .tarnwick-toolbar > .tarnwick-slot > button {
  display: inline-flex; align-items: center; justify-content: center; gap: 2px;
  min-width: 26px; height: 26px; padding: 0 4px; border: 1px solid transparent;
  border-radius: 3px; background: transparent;
}
.tarnwick-toolbar > button:hover, .tarnwick-legend button:hover { background: #eef2f7; border-color: #c8d0da; }
.tarnwick-toolbar button[aria-pressed="true"] { background: #dde7f3; border-color: #9fb3cc; }
.tarnwick-toolbar select { height: 24px; border: 1px solid #c8c8c8; border-radius: 3px; background: #fff; }
.tarnwick-toolbar :focus-visible, .tarnwick-legend :focus-visible, .tarnwick-frame:focus-visible {
  outline: 2px solid #1a66cc; outline-offset: 1px;
}
.tarnwick-sep { width: 1px; height: 18px; background: #d4d4d4; margin: 0 2px; }
.tarnwick-icon { display: inline-flex; line-height: 0; }
.tarnwick-small { font-size: 10px; font-weight: 600; letter-spacing: 0.02em; }
.tarnwick-search { position: relative; display: inline-flex; align-items: center; }
.tarnwick-search .tarnwick-icon { position: absolute; left: 5px; color: #666; pointer-events: none; }
.tarnwick-search input {
  width: 12em; height: 24px; box-sizing: border-box; padding: 0 4px 0 24px; font: inherit;
  border: 1px solid #c8c8c8; border-radius: 3px; background: #fff;
}
.tarnwick-offers {
  position: absolute; top: 100%; left: 0; z-index: 6; margin: 2px 0 0; padding: 2px 0;
  min-width: 100%; width: max-content; max-width: 22em; max-height: 16em; overflow: auto; list-style: none;
  background: #fff; border: 1px solid #b8b8b8; border-radius: 3px; box-shadow: 0 2px 6px rgba(0, 0, 0, 0.18);
}
.tarnwick-offers[hidden] { display: none; }
.tarnwick-offers li { padding: 3px 8px; cursor: pointer; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.tarnwick-offers li[aria-selected="true"] { background: #dde7f3; }
.tarnwick-offers li:hover { background: #eef2f7; }
.tarnwick-offers .tarnwick-aside { color: #777; margin-left: 0.6em; font-size: 11px; }
.tarnwick-legend {
  top: 6px; right: 6px; max-width: 40%; max-height: calc(100% - 12px); overflow: auto; padding: 2px 4px 4px;
}
.tarnwick-legend > button { display: flex; align-items: center; gap: 4px; width: 100%; padding: 2px;
  border: 1px solid transparent; border-radius: 3px; background: transparent; font-weight: 600; }
.tarnwick-legend > button[aria-expanded="false"] .tarnwick-icon { transform: rotate(-90deg); }
.tarnwick-legend ul { list-style: none; margin: 0; padding: 0; }
.tarnwick-legend .tarnwick-kind { color: #666; font-size: 11px; margin: 4px 2px 1px; }
.tarnwick-legend li button {
  display: flex; align-items: center; gap: 5px; width: 100%; padding: 1px 3px; text-align: left;
  border: 1px solid transparent; border-radius: 3px; background: transparent;
}
.tarnwick-legend li button[aria-pressed="false"] { opacity: 0.45; }
.tarnwick-legend li button[aria-pressed="false"] .tarnwick-name { text-decoration: line-through; }
.tarnwick-legend .tarnwick-count { margin-left: auto; padding-left: 8px; color: #666; font-variant-numeric: tabular-nums; }
.tarnwick-status { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0;
  overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; }
.tarnwick-full { position: fixed !important; inset: 0 !important; z-index: 2147483000 !important;
  width: auto !important; height: auto !important; margin: 0 !important; background: #fff; }
`;

function addStyle(document) {
  if (document.getElementById(Id)) {
    return;
  }
  const style = document.createElement('style');
  style.id = Id;
  style.textContent = Css;
  (document.head || document.documentElement).append(style);
}

export { addStyle };
