'use strict';
window.Module = { canvas: document.getElementById('canvas') };
