// The accessible layer over the canvas, for screen readers and the keyboard: what each
// frame shows, in words (the fact as one sentence, the counters, the notices, the rules,
// the high-score table as a table), a real button over everything that can be pressed,
// and a polite live region that says what changed. app.js calls window.factquizAccess
// once the game has started, then frame() after frames have run and fit() when the view
// moves. Only the browser's own keys are used: Tab, Enter and Space.
(function () {
  "use strict";

  var OP_IMAGE = 1;
  // The time left is said at these seconds only, not every second.
  var SAY_SECONDS = { 10: true, 5: true };
  // Messages the live region keeps; only a new one is read out.
  var KEEP_SAID = 3;

  window.factquizAccess = function (page) {
    var layer = document.getElementById("layer");
    var reading = document.getElementById("reading");
    var said = document.getElementById("said");
    var units = page.units;
    var pictures = {};
    page.pictures.forEach(function (p) { pictures[p.name] = p; });
    // The fact is the text in the look's fact face.
    var factFace = page.faces.map(function (f) { return f.name; }).indexOf("f_question");

    var buttons = [];        // the layer's buttons, in reading order
    var tapped = null;       // the button a pointer went down on, whose click follows
    var lastButtons = "";
    var lastFact = null;
    var lastNotices = {};
    var lastSeconds = null;
    var countedLabels = {};  // labels once followed by a run of pictures, read 0 without
    var lastReading = "";
    // The words of every button seen so far. A picture with a button's words is that
    // button, also on the frame that still draws a screen the game has just left.
    var buttonWords = {};

    function say(message) {
      var p = document.createElement("p");
      p.textContent = message;
      said.appendChild(p);
      while (said.childNodes.length > KEEP_SAID)
        said.removeChild(said.firstChild);
    }

    function inView(r) {
      return r.x >= 0 && r.y >= 0 && r.x < units[0] && r.y < units[1];
    }

    // A drawn text in words: its lines joined into one, its number after it.
    function words(r) {
      var t = r.text.split("#").map(function (l) { return l.trim(); }).join(" ").replace(/\s+/g, " ").trim();
      if (r.number !== undefined)
        t = t ? t + " " + r.number : String(r.number);
      return t;
    }

    // What the frame shows, in reading blocks: lines of text and tables of rows.
    function read(records, presses) {
      presses.forEach(function (p) { buttonWords[p.words] = true; });
      var blocks = [], out = { blocks: blocks, fact: null, notices: {}, counters: [], seconds: null, label: "" };
      for (var i = 0; i < records.length; ++i) {
        var r = records[i];
        if (r.op === OP_IMAGE) {
          var pic = pictures[r.image];
          // A button's own picture is the button; a picture out of view is not seen.
          if (!pic || !pic.words || !inView(r) || buttonWords[pic.words])
            continue;
          blocks.push({ text: pic.words, x: r.x, y: r.y });
          out.notices[r.image] = pic;
          continue;
        }
        var t = words(r);
        if (!t)
          continue;
        if (r.align === "right") {
          // A right-aligned number ends a row of a table, whose name is drawn just before it.
          var name = blocks.length && blocks[blocks.length - 1].y === r.y && !blocks[blocks.length - 1].rows
            ? blocks.pop().text : "";
          var last = blocks[blocks.length - 1];
          if (!last || !last.rows) {
            // The line above a table is its caption.
            var above = blocks.length ? blocks.pop() : { text: "", x: r.x, y: r.y };
            last = { rows: [], caption: above.text, x: above.x, y: above.y };
            blocks.push(last);
          }
          last.rows.push([name, t]);
          continue;
        }
        if (r.face === factFace) {
          out.fact = t;
        } else if (r.number !== undefined && r.text) {
          out.counters.push(t);
        } else if (/:$/.test(t)) {
          // A label ending in ":" takes its value from what follows: a number drawn apart
          // from it, or a run of one picture, counted.
          var next = records[i + 1];
          if (next && next.op !== OP_IMAGE && next.number !== undefined && !next.text) {
            t += " " + next.number;
            out.seconds = next.number;
            out.label = t;
            ++i;
          } else {
            var n = 0;
            while (next && next.op === OP_IMAGE && next.image === records[i + 1].image && !(pictures[next.image] || {}).words) {
              ++n;
              next = records[i + 1 + n];
            }
            if (n) {
              countedLabels[t] = true;
              i += n;
            }
            if (n || countedLabels[t])
              t += " " + n;
          }
        }
        blocks.push({ text: t, x: r.x, y: r.y });
      }
      // In reading order: top to bottom, then left to right.
      blocks.sort(function (a, b) { return a.y - b.y || a.x - b.x; });
      return out;
    }

    function show(blocks) {
      var key = JSON.stringify(blocks);
      if (key === lastReading)
        return;
      lastReading = key;
      while (reading.childNodes.length > blocks.length)
        reading.removeChild(reading.lastChild);
      blocks.forEach(function (b, i) {
        var tag = b.rows ? "TABLE" : "P";
        var el = reading.childNodes[i];
        if (!el || el.tagName !== tag) {
          var made = document.createElement(tag);
          if (el)
            reading.replaceChild(made, el);
          else
            reading.appendChild(made);
          el = made;
        }
        if (!b.rows) {
          if (el.textContent !== b.text)
            el.textContent = b.text;
          return;
        }
        el.textContent = "";
        if (b.caption)
          el.createCaption().textContent = b.caption;
        var body = el.createTBody();
        b.rows.forEach(function (row) {
          var tr = body.insertRow();
          var th = document.createElement("th");
          th.scope = "row";
          th.textContent = row[0];
          tr.appendChild(th);
          tr.insertCell().textContent = row[1];
        });
      });
    }

    // One press at the centre of the button's area, the way a tap on the canvas goes.
    function pressCentre(b) {
      page.press(b.centre[0], b.centre[1]);
    }

    function makeButton() {
      var b = document.createElement("button");
      b.type = "button";
      var label = document.createElement("span");
      label.className = "sr";
      b.appendChild(label);
      b.label = label;
      // A tap or a click of the mouse presses at once, as on the canvas, and is kept from
      // the canvas below; the click the browser makes of it afterwards presses nothing.
      b.addEventListener("pointerdown", function (e) {
        e.preventDefault();
        e.stopPropagation();
        if (!e.isPrimary || e.button !== 0)
          return;
        tapped = b;
        pressCentre(b);
      });
      // Enter, Space or a screen reader's activation: a click with no pointer before it.
      b.addEventListener("click", function () {
        var byPointer = tapped === b;
        tapped = null;
        if (!byPointer)
          pressCentre(b);
      });
      return b;
    }

    function place(presses) {
      presses.forEach(function (p, i) {
        var b = buttons[i];
        if (!b) {
          b = makeButton();
          layer.appendChild(b);
          buttons.push(b);
        }
        if (b.label.textContent !== p.words) {
          if (tapped === b)
            tapped = null;
          b.label.textContent = p.words;
        }
        b.centre = [p.x + Math.floor(p.w / 2), p.y + Math.floor(p.h / 2)];
        b.style.left = p.x / units[0] * 100 + "%";
        b.style.top = p.y / units[1] * 100 + "%";
        b.style.width = p.w / units[0] * 100 + "%";
        b.style.height = p.h / units[1] * 100 + "%";
      });
      while (buttons.length > presses.length) {
        var gone = buttons.pop();
        if (tapped === gone)
          tapped = null;
        layer.removeChild(gone);
      }
      // A new set of buttons is a new screen: the keyboard starts from its first button.
      var names = presses.map(function (p) { return p.words; }).join("\n");
      if (names !== lastButtons && buttons.length)
        buttons[0].focus({ preventScroll: true });
      lastButtons = names;
    }

    function announce(seen) {
      if (seen.fact && seen.fact !== lastFact)
        say(seen.fact);
      lastFact = seen.fact;
      for (var name in seen.notices)
        if (!lastNotices[name]) {
          var pic = seen.notices[name];
          say(pic.ends_game && seen.counters.length ? pic.words + ". " + seen.counters.join(". ") : pic.words);
        }
      lastNotices = seen.notices;
      if (seen.seconds !== lastSeconds && SAY_SECONDS[seen.seconds])
        say(seen.label);
      lastSeconds = seen.seconds;
    }

    // A key of the keyboard starts an activation of its own, not the click of a tap.
    document.addEventListener("keydown", function () { tapped = null; }, true);

    return {
      frame: function (records, presses) {
        var seen = read(records, presses);
        show(seen.blocks);
        place(presses);
        announce(seen);
      },
      fit: function (view) {
        layer.style.left = view.left + "px";
        layer.style.top = view.top + "px";
        layer.style.width = view.width + "px";
        layer.style.height = view.height + "px";
      }
    };
  };
})();
