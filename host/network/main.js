// What /Graph/network/network.js puts into the page: links.Network, drawn by
// vis-network, and links.events. The placeholder picture is the one served
// beside this script.

import { createEventBus } from '../shared/events.js';
import { createNetworkClass } from './network.js';
import * as vis from './vis.js';
import layoutWorker from 'tarnwick:layout-worker';

// A copy of this script written into a page has no address of its own.
const script = document.currentScript;
const placeholder = new URL('/VR/style/noimage.png',
                            script && script.src ? script.src : window.location.href).href;
vis.addStyle(document);
const events = createEventBus();
const links = window.links || {};
links.events = events;
links.Network = createNetworkClass({ vis, window, events, placeholder, layoutWorker });
window.links = links;
