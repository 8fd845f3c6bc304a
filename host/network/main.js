// What /Graph/network/network.js puts into the page: links.Network over the
// vis-network build served before it in the same file, and links.events. The
// placeholder picture is the one served beside this script.
'use strict';

const { createEventBus } = require('../shared/events.js');
const { createNetworkClass } = require('./network.js');

const script = document.currentScript;
const placeholder = new URL('/VR/style/noimage.png', script ? script.src : window.location.href)
    .href;
const events = createEventBus();
const links = window.links || {};
links.events = events;
links.Network = createNetworkClass({ vis: window.vis, window, events, placeholder });
window.links = links;
