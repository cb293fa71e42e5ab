(function () {
  'use strict';
  const data = JSON.parse(document.getElementById('map-data').textContent);
  const n = data.x.length;
  const xs = Float64Array.from(data.x);
  const ys = Float64Array.from(data.y);
  const cs = Int32Array.from(data.c);
  const categories = data.categories;
  const hidden = new Uint8Array(categories.length);
  const canvas = document.getElementById('map');
  const plot = document.getElementById('plot');
  const context = canvas.getContext('2d');
  const tooltip = document.getElementById('tooltip');

  document.title = data.title;
  const title = document.getElementById('title');
  title.textContent = data.title;
  title.title = data.title;
  let note = n.toLocaleString('en-US') + (n === 1 ? ' point' : ' points');
  if (data.leftOut > 0) note += ' (' + data.leftOut + ' without a finite position or a category left out)';
  note += '. Drag to pan, turn the wheel to zoom, double-click to see all, click a legend entry to hide or show it.';
  document.getElementById('note').textContent = note;

  // The points of each category, drawn one colour at a time.
  const members = categories.map(function () { return []; });
  for (let i = 0; i < n; ++i) members[cs[i]].push(i);

  let minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity;
  for (let i = 0; i < n; ++i) {
    minX = Math.min(minX, xs[i]); maxX = Math.max(maxX, xs[i]);
    minY = Math.min(minY, ys[i]); maxY = Math.max(maxY, ys[i]);
  }
  if (n === 0) { minX = minY = -1; maxX = maxY = 1; }
  const spread = Math.max(maxX - minX, maxY - minY) || 1;
  if (maxX - minX < spread * 1e-9) { minX -= spread / 2; maxX += spread / 2; }
  if (maxY - minY < spread * 1e-9) { minY -= spread / 2; maxY += spread / 2; }

  // A grid over the extent, about four points a cell, so that a hover looks
  // at the few cells round the cursor, not at every point.
  const side = Math.max(1, Math.min(2048, Math.ceil(Math.sqrt(n / 4))));
  const cellWidth = (maxX - minX) / side, cellHeight = (maxY - minY) / side;
  const cellX = function (x) { return Math.min(side - 1, Math.max(0, Math.floor((x - minX) / cellWidth))); };
  const cellY = function (y) { return Math.min(side - 1, Math.max(0, Math.floor((y - minY) / cellHeight))); };
  const cellStart = new Int32Array(side * side + 1);
  const cellOf = new Int32Array(n);
  for (let i = 0; i < n; ++i) {
    cellOf[i] = cellY(ys[i]) * side + cellX(xs[i]);
    ++cellStart[cellOf[i] + 1];
  }
  for (let k = 0; k < side * side; ++k) cellStart[k + 1] += cellStart[k];
  const cellPoints = new Int32Array(n);
  const filled = cellStart.slice(0, side * side);
  for (let i = 0; i < n; ++i) cellPoints[filled[cellOf[i]]++] = i;

  const radius = n > 5000 ? 2 : 4;
  const pickRadius = Math.max(radius + 3, 7);
  let width = 0, height = 0, ratio = 1;
  let scale = 1, offsetX = 0, offsetY = 0;  // screen x = (x - minX) * scale + offsetX, y upwards
  let hovered = -1;
  let drag = null;
  let pending = false;
  const timing = { draw: 0 };

  function screenX(x) { return (x - minX) * scale + offsetX; }
  function screenY(y) { return offsetY - (y - minY) * scale; }
  function planeX(sx) { return (sx - offsetX) / scale + minX; }
  function planeY(sy) { return (offsetY - sy) / scale + minY; }

  function fit() {
    const margin = 24;
    scale = Math.min((width - 2 * margin) / (maxX - minX), (height - 2 * margin) / (maxY - minY));
    if (!(scale > 0)) scale = 1;
    offsetX = (width - (maxX - minX) * scale) / 2;
    offsetY = height - (height - (maxY - minY) * scale) / 2;
  }

  function resize() {
    const box = plot.getBoundingClientRect();
    const oldWidth = width, oldHeight = height;
    width = Math.max(1, Math.round(box.width));
    height = Math.max(1, Math.round(box.height));
    ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    if (oldWidth === 0) fit();
    else { offsetX += (width - oldWidth) / 2; offsetY += (height - oldHeight) / 2; }
  }

  // 1, 2 or 5 times a power of ten, at most a quarter of the width.
  function scaleBarLength() {
    const longest = width / 4 / scale;
    const power = Math.pow(10, Math.floor(Math.log10(longest)));
    const steps = longest / power;
    return (steps >= 5 ? 5 : steps >= 2 ? 2 : 1) * power;
  }

  function lengthText(length) { return String(Number(length.toPrecision(1))); }

  function drawScaleBar() {
    const length = scaleBarLength();
    const pixels = length * scale;
    const left = 16, base = height - 14;
    context.strokeStyle = '#222';
    context.lineWidth = 1.5;
    context.beginPath();
    context.moveTo(left, base - 5); context.lineTo(left, base);
    context.lineTo(left + pixels, base); context.lineTo(left + pixels, base - 5);
    context.stroke();
    context.fillStyle = '#222';
    context.font = '12px "DejaVu Sans", sans-serif';
    context.textBaseline = 'bottom';
    const text = lengthText(length) + ' ' + data.unit;
    context.fillText(text, left, base - 6);
    canvas.dataset.scaleBar = text;
    canvas.dataset.scaleBarPixels = String(pixels);
  }

  function draw() {
    pending = false;
    const started = performance.now();
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.clearRect(0, 0, width, height);
    const round = radius >= 3;
    for (let k = 0; k < categories.length; ++k) {
      if (hidden[k]) continue;
      const list = members[k];
      context.fillStyle = categories[k].colour;
      context.beginPath();
      for (let j = 0; j < list.length; ++j) {
        const sx = screenX(xs[list[j]]), sy = screenY(ys[list[j]]);
        if (sx < -radius || sy < -radius || sx > width + radius || sy > height + radius) continue;
        if (round) { context.moveTo(sx + radius, sy); context.arc(sx, sy, radius, 0, 2 * Math.PI); }
        else context.rect(sx - radius, sy - radius, 2 * radius, 2 * radius);
      }
      context.fill();
    }
    if (hovered >= 0) {
      context.strokeStyle = '#000';
      context.lineWidth = 2;
      context.beginPath();
      context.arc(screenX(xs[hovered]), screenY(ys[hovered]), radius + 3, 0, 2 * Math.PI);
      context.stroke();
    }
    drawScaleBar();
    timing.draw = performance.now() - started;
  }

  function redraw() {
    if (pending) return;
    pending = true;
    window.requestAnimationFrame(draw);
  }

  // The nearest shown point within pickRadius pixels of (sx, sy), or -1.
  function pick(sx, sy) {
    const reach = pickRadius / scale;
    const x = planeX(sx), y = planeY(sy);
    if (x + reach < minX || x - reach > maxX || y + reach < minY || y - reach > maxY) return -1;
    const x0 = cellX(x - reach), x1 = cellX(x + reach), y0 = cellY(y - reach), y1 = cellY(y + reach);
    let best = -1, bestDistance = pickRadius * pickRadius;
    for (let cy = y0; cy <= y1; ++cy) {
      for (let cx = x0; cx <= x1; ++cx) {
        const cell = cy * side + cx;
        for (let k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
          const i = cellPoints[k];
          if (hidden[cs[i]]) continue;
          const dx = screenX(xs[i]) - sx, dy = screenY(ys[i]) - sy;
          const distance = dx * dx + dy * dy;
          if (distance <= bestDistance) { bestDistance = distance; best = i; }
        }
      }
    }
    return best;
  }

  // A text of the data in an element of its own direction, so that no
  // character in it can reorder what stands beside it.
  function isolated(text) {
    const bdi = document.createElement('bdi');
    bdi.textContent = text;
    return bdi;
  }

  // A line of the tooltip: its parts, the texts of the data isolated.
  function line(className, label, value) {
    const div = document.createElement('div');
    div.className = className;
    if (label === null) div.append(isolated(value));
    else div.append(label, ': ', isolated(value));
    tooltip.appendChild(div);
  }

  function showTooltip(i, clientX, clientY) {
    tooltip.replaceChildren();
    line('id', null, data.id[i]);
    if (data.d[i]) line('description', null, data.d[i]);
    if (data.o[i]) line('field', 'Organism', data.o[i]);
    line('field', 'Group', categories[cs[i]].name);
    for (let f = 0; f < data.fields.length; ++f)
      if (data.m[i][f]) line('field', isolated(data.fields[f]), data.m[i][f]);
    tooltip.style.display = 'block';
    const box = tooltip.getBoundingClientRect();
    let left = clientX + 14, top = clientY + 14;
    if (left + box.width > window.innerWidth) left = Math.max(0, clientX - 14 - box.width);
    if (top + box.height > window.innerHeight) top = Math.max(0, clientY - 14 - box.height);
    tooltip.style.left = left + 'px';
    tooltip.style.top = top + 'px';
  }

  function hover(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const found = pick(clientX - box.left, clientY - box.top);
    if (found >= 0) showTooltip(found, clientX, clientY);
    else tooltip.style.display = 'none';
    if (found !== hovered) { hovered = found; redraw(); }
  }

  function leave() {
    tooltip.style.display = 'none';
    if (hovered >= 0) { hovered = -1; redraw(); }
  }

  canvas.addEventListener('mousedown', function (event) {
    if (event.button !== 0) return;
    drag = { x: event.clientX, y: event.clientY, offsetX: offsetX, offsetY: offsetY };
    canvas.classList.add('dragging');
    leave();
    event.preventDefault();
  });
  window.addEventListener('mousemove', function (event) {
    if (drag) {
      offsetX = drag.offsetX + event.clientX - drag.x;
      offsetY = drag.offsetY + event.clientY - drag.y;
      redraw();
    } else if (event.target === canvas) {
      hover(event.clientX, event.clientY);
    }
  });
  window.addEventListener('mouseup', function () {
    drag = null;
    canvas.classList.remove('dragging');
  });
  canvas.addEventListener('mouseleave', function () { if (!drag) leave(); });
  canvas.addEventListener('wheel', function (event) {
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    const sx = event.clientX - box.left, sy = event.clientY - box.top;
    const x = planeX(sx), y = planeY(sy);
    const lines = event.deltaMode === 1 ? 16 : event.deltaMode === 2 ? height : 1;
    const factor = Math.exp(-event.deltaY * lines * 0.002);
    const fitted = Math.min(width / (maxX - minX), height / (maxY - minY));
    scale = Math.min(fitted * 1e6, Math.max(fitted / 100, scale * factor));
    offsetX = sx - (x - minX) * scale;
    offsetY = sy + (y - minY) * scale;
    leave();
    redraw();
  }, { passive: false });
  canvas.addEventListener('dblclick', function () { fit(); leave(); redraw(); });
  // A resize moves the map: the tooltip follows its point.
  window.addEventListener('resize', function () {
    resize();
    if (hovered >= 0) {
      const box = canvas.getBoundingClientRect();
      showTooltip(hovered, box.left + screenX(xs[hovered]), box.top + screenY(ys[hovered]));
    }
    redraw();
  });

  const legend = document.getElementById('legend');
  const buttons = categories.map(function (category, k) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.setAttribute('aria-pressed', 'true');
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.background = category.colour;
    const label = document.createElement('span');
    label.className = 'label';
    const name = isolated(category.name);
    name.className = 'name';
    const count = document.createElement('span');
    count.className = 'count';
    count.textContent = ' (' + members[k].length + ')';
    label.append(name, count);
    // The whole name where the legend shortens it.
    button.title = category.name + count.textContent;
    button.append(swatch, label);
    button.addEventListener('click', function () {
      hidden[k] = hidden[k] ? 0 : 1;
      button.classList.toggle('off', hidden[k] === 1);
      button.setAttribute('aria-pressed', hidden[k] ? 'false' : 'true');
      if (hovered >= 0 && hidden[cs[hovered]]) leave();
      redraw();
    });
    item.appendChild(button);
    if (members[k].length > 0) legend.appendChild(item);
    return button;
  });

  resize();
  draw();

  // A scripted session for the browser tests: hover, zoom, drag and the
  // legend, each checked against what it should do, the outcome written
  // into the page. It ends on the whole map with a point hovered.
  function selfTest() {
    const report = [];
    const failures = [];
    const check = function (name, passed) { if (!passed) failures.push(name); };
    const box = canvas.getBoundingClientRect();
    // Events carry whole pixels: each goes to the pixel nearest (sx, sy),
    // and send tells where that is on the canvas.
    const send = function (type, sx, sy, extra) {
      const clientX = Math.round(box.left + sx), clientY = Math.round(box.top + sy);
      const init = Object.assign({ clientX: clientX, clientY: clientY, bubbles: true,
                                   cancelable: true, button: 0 }, extra || {});
      canvas.dispatchEvent(type === 'wheel' ? new WheelEvent(type, init) : new MouseEvent(type, init));
      return [clientX - box.left, clientY - box.top];
    };
    const pixel = function (sx, sy) {
      const p = context.getImageData(Math.floor(sx * ratio), Math.floor(sy * ratio), 1, 1).data;
      if (p[3] === 0) return 'none';
      return '#' + [p[0], p[1], p[2]].map(function (v) { return v.toString(16).padStart(2, '0'); }).join('');
    };
    const nearest = function (sx, sy) {
      let best = -1, bestDistance = pickRadius * pickRadius;
      for (let i = 0; i < n; ++i) {
        if (hidden[cs[i]]) continue;
        const dx = screenX(xs[i]) - sx, dy = screenY(ys[i]) - sy;
        const distance = dx * dx + dy * dy;
        if (distance <= bestDistance) { bestDistance = distance; best = i; }
      }
      return best;
    };
    const target = n > 0 ? Number(new URLSearchParams(location.hash.slice(1)).get('point') || 0) : -1;
    if (target < 0 || target >= n) {
      report.push('failures: no point to test');
      return report;
    }
    const at = function () { return [screenX(xs[target]), screenY(ys[target])]; };
    let [sx, sy] = at();
    report.push('drawn: ' + pixel(sx, sy));
    report.push('draw-ms: ' + timing.draw.toFixed(1));

    // Hover a little off the point: the grid's pick is the nearest point.
    let started = performance.now();
    const [hx, hy] = send('mousemove', sx + 2, sy - 1);
    report.push('hover-ms: ' + (performance.now() - started).toFixed(2));
    check('hover picks the nearest point', hovered === nearest(hx, hy) && hovered >= 0);
    report.push('hovered: ' + hovered);
    report.push('tooltip-shown: ' + (tooltip.style.display === 'block'));
    report.push('tooltip: ' + Array.from(tooltip.children).map(function (c) { return c.textContent; }).join(' | '));
    // The grid against a search of all points over a lattice of cursors,
    // the zoomed-in view too: the same distance (ties may pick either).
    const distanceTo = function (i, x, y) {
      return i < 0 ? -1 : Math.hypot(screenX(xs[i]) - x, screenY(ys[i]) - y);
    };
    let agree = 0, tried = 0;
    const lattice = function () {
      for (let row = 0; row < 12; ++row) {
        for (let column = 0; column < 20; ++column) {
          const x = (column + 0.37) * width / 20, y = (row + 0.61) * height / 12;
          const [a, b] = [pick(x, y), nearest(x, y)];
          ++tried;
          if ((a < 0) === (b < 0) && Math.abs(distanceTo(a, x, y) - distanceTo(b, x, y)) < 1e-9) ++agree;
        }
      }
    };
    lattice();
    send('mousemove', width + 50, height + 50);
    check('hover off the map hides the tooltip', hovered === -1 || tooltip.style.display === 'none');

    // Zoom in three steps at the point: what is under the cursor stays there.
    const [cursorX, cursorY] = [Math.round(box.left + sx) - box.left, Math.round(box.top + sy) - box.top];
    const underX = planeX(cursorX), underY = planeY(cursorY);
    const before = scale;
    for (let step = 0; step < 3; ++step) send('wheel', sx, sy, { deltaY: -100, deltaMode: 0 });
    const grown = scale / before;
    report.push('zoom: ' + grown.toFixed(4));
    check('the wheel zooms in', Math.abs(grown - Math.exp(0.6)) < 1e-6);
    const drift = Math.hypot(planeX(cursorX) - underX, planeY(cursorY) - underY) * scale;
    check('the zoom keeps what is under the cursor', drift < 1e-6);
    draw();
    lattice();
    report.push('picks: ' + agree + ' of ' + tried);
    check('the grid picks as a search of all points does', agree === tried);
    report.push('scale-bar: ' + canvas.dataset.scaleBar);
    const bar = Number(canvas.dataset.scaleBarPixels);
    check('the scale bar follows the zoom', bar > width / 10 && bar <= width / 4 + 1e-9);
    [sx, sy] = at();
    // Drag the map by (40, 25).
    const [downX, downY] = send('mousedown', sx, sy);
    window.dispatchEvent(new MouseEvent('mousemove', { clientX: box.left + downX + 40,
                                                       clientY: box.top + downY + 25 }));
    window.dispatchEvent(new MouseEvent('mouseup', {}));
    const [dx, dy] = [at()[0] - sx, at()[1] - sy];
    report.push('drag: ' + dx.toFixed(3) + ' ' + dy.toFixed(3));
    check('a drag pans by its distance', Math.abs(dx - 40) < 1e-9 && Math.abs(dy - 25) < 1e-9);

    // Hide the point's category from the legend, then show it again.
    canvas.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    draw();
    [sx, sy] = at();
    buttons[cs[target]].click();
    draw();
    report.push('hidden-drawn: ' + pixel(sx, sy));
    send('mousemove', sx, sy);
    check('a hidden point is not picked', hovered === -1 || cs[hovered] !== cs[target]);
    buttons[cs[target]].click();
    const [ax, ay] = send('mousemove', sx, sy);
    draw();
    check('a shown point is picked again', hovered >= 0 && hovered === nearest(ax, ay));

    // The names as laid out: each legend count reads left to right after
    // its name, whatever the name holds, and no name widens the page.
    const countFollows = function (button) {
      if (!button.isConnected) return true;
      const walker = document.createTreeWalker(button, NodeFilter.SHOW_TEXT);
      let last = null;
      while (walker.nextNode()) last = walker.currentNode;
      const open = last ? last.data.lastIndexOf('(') : -1;
      if (open < 0 || last.data.length - open < 3) return false;
      const left = function (k) {
        const range = document.createRange();
        range.setStart(last, k);
        range.setEnd(last, k + 1);
        return range.getBoundingClientRect().left;
      };
      const name = button.querySelector('.name');
      let ordered = !name || left(open) >= name.getBoundingClientRect().right - 0.5;
      for (let k = open; k + 1 < last.data.length; ++k) ordered = ordered && left(k) < left(k + 1);
      return ordered;
    };
    check('each legend count follows its name', buttons.every(countFollows));
    const pageWidth = document.documentElement.scrollWidth;
    report.push('page-width: ' + pageWidth + ' of ' + window.innerWidth);
    check('the page keeps its width', pageWidth <= window.innerWidth);
    report.push('scripts: ' + document.scripts.length);
    report.push('failures: ' + (failures.length ? failures.join('; ') : 'none'));
    return report;
  }

  if (/^#selftest/.test(location.hash)) {
    const report = selfTest();
    const result = document.getElementById('selftest-result');
    result.textContent = report.join('\n') + '\n';
    document.title = report[report.length - 1] === 'failures: none' ? 'selftest passed' : 'selftest failed';
  }
})();
