// The page's settings panel: made from the description that
// make_settings_panel writes from the key table and the Windows settings
// dialogs' captions (globalThis.pokonaPanelDescription), one control per
// setting, grouped by the settings dialog's tabs. Opened by the button that
// shows for a few seconds when the pointer moves, or by the S key (設定);
// closed by the same, by its close button or by Escape. Every change applies
// at once through the page's applySettings(query), which stores the settings
// and shows them in the address. The picture is chosen here too
// (web/pictures.js judges, decodes and keeps it).
(function () {
  'use strict';

  // How long the button stays after the pointer last moved.
  const BUTTON_SHOWN_MS = 3000;
  // The panel's own texts.
  const TEXT = {
    open: '設定',
    close: '閉じる',
    keyHint: 'S キーでも開閉できます',
    noPicture: '絵は選ばれていません',
    dropHint: '絵のファイルはページに落としても選べます',
  };

  const STYLE = `
    #pokona-panel-button, #pokona-panel {
      font-family: "Noto Sans CJK JP", "IPAGothic", "IPAPGothic", "Hiragino Sans", "Yu Gothic", "Meiryo", sans-serif;
      color: #fff; font-size: 14px; line-height: 1.4; z-index: 10;
    }
    #pokona-panel-button {
      position: fixed; top: 12px; right: 12px; padding: 6px 14px; border-radius: 6px;
      background: rgba(0, 0, 0, 0.65); border: 1px solid rgba(255, 255, 255, 0.6); cursor: pointer;
      transition: opacity 0.3s;
    }
    #pokona-panel-button[hidden] { display: none; }
    #pokona-panel {
      position: fixed; top: 52px; right: 12px; width: 380px; max-width: calc(100vw - 24px);
      max-height: calc(100vh - 64px); overflow-y: auto; box-sizing: border-box; padding: 10px 14px 14px;
      background: rgba(0, 0, 24, 0.86); border: 1px solid rgba(255, 255, 255, 0.35); border-radius: 8px;
      box-shadow: 0 4px 18px rgba(0, 0, 0, 0.5);
    }
    #pokona-panel[hidden] { display: none; }
    #pokona-panel h2 { font-size: 16px; margin: 0 0 6px; display: flex; justify-content: space-between; align-items: center; }
    #pokona-panel h3 { font-size: 14px; margin: 12px 0 4px; padding-bottom: 2px; border-bottom: 1px solid rgba(255, 255, 255, 0.3); }
    #pokona-panel .row { margin: 6px 0; }
    #pokona-panel .row.disabled { opacity: 0.45; }
    #pokona-panel .caption { display: block; margin-bottom: 2px; }
    #pokona-panel .choices label { display: inline-block; margin-right: 12px; white-space: nowrap; }
    #pokona-panel .note { font-size: 12px; color: #ffd27a; margin-left: 2px; }
    #pokona-panel .ends { display: flex; align-items: center; gap: 6px; font-size: 12px; }
    #pokona-panel .ends input[type=range] { flex: 1; }
    #pokona-panel .value { min-width: 3em; text-align: right; }
    #pokona-panel input[type=number], #pokona-panel input[type=text], #pokona-panel select {
      font: inherit; background: #fff; color: #000; border-radius: 3px; border: 1px solid #888; padding: 1px 4px;
    }
    #pokona-panel input[type=number] { width: 6em; }
    #pokona-panel input[type=text] { width: 14em; }
    #pokona-panel .swatch { display: inline-block; width: 1.1em; height: 1.1em; vertical-align: middle;
      border: 1px solid #fff; margin-left: 6px; }
    #pokona-panel button { font: inherit; cursor: pointer; }
    #pokona-panel .message { color: #ff9a9a; font-size: 13px; min-height: 1em; }
    #pokona-panel .hint { font-size: 12px; color: #ccc; }
    #pokona-panel input.file { position: absolute; width: 1px; height: 1px; opacity: 0; overflow: hidden; }
    #pokona-panel .picture-name { font-size: 12px; color: #ddd; margin-left: 6px; word-break: break-all; }
  `;

  // A query as its parameters in order: [name, value or null].
  function parseQuery(query) {
    const params = [];
    for (const part of String(query || '').replace(/^\?/, '').split('&')) {
      if (!part) continue;
      const at = part.indexOf('=');
      const decode = (text) => {
        try {
          return decodeURIComponent(text.replace(/\+/g, ' '));
        } catch (e) {
          return text;
        }
      };
      params.push(at < 0 ? [decode(part), null] : [decode(part.slice(0, at)), decode(part.slice(at + 1))]);
    }
    return params;
  }

  function writeQuery(params) {
    return params.map(([name, value]) => value === null ? encodeURIComponent(name)
                                                        : encodeURIComponent(name) + '=' + encodeURIComponent(value))
        .join('&');
  }

  function element(tag, attributes, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (value === undefined || value === null || value === false) continue;
      if (name === 'class') made.className = value;
      else made.setAttribute(name, value === true ? '' : value);
    }
    for (const child of children) if (child !== null && child !== undefined) made.append(child);
    return made;
  }

  class SettingsPanel {
    constructor(description) {
      this.description = description;
      this.pokona = null;
      this.controls = new Map();  // option name -> {row, show(value), control}
      this.hideTimer = 0;
      this.swallowClick = false;
    }

    attach(pokona) {
      this.pokona = pokona;
      document.head.append(element('style', {}, STYLE));
      this.button = element('button', {id: 'pokona-panel-button', type: 'button', 'data-pokona-panel': true, hidden: true},
                            TEXT.open);
      this.panel = element('div', {id: 'pokona-panel', 'data-pokona-panel': true, hidden: true, role: 'dialog',
                                   'aria-label': this.description.title, lang: 'ja'});
      this.build();
      document.body.append(this.button, this.panel);
      this.button.addEventListener('click', () => this.toggle());
      this.listen();
      if (window.pokonaPictures) window.pokonaPictures.attach(pokona, this);
    }

    // The current value of each option, from the query the scene runs with:
    // a choice's word, a switch's "on" or "off", a number, a text; the
    // saver's default where the query says nothing the control can show.
    values() {
      const params = parseQuery(this.pokona.settings());
      const values = new Map();
      for (const control of this.description.controls) {
        let value;
        for (const [name, given] of params) {
          if (control.kind === 'check' || (control.kind === 'choices' && control.choices.some((c) => c.param === name))) {
            if (name === control.option || name === 'no-' + control.option) value = name === control.option ? 'on' : 'off';
          } else if (name === control.option && given !== null) {
            value = given;
          }
        }
        values.set(control.option, this.shown(control, value));
      }
      return values;
    }

    shown(control, value) {
      switch (control.kind) {
        case 'choices':
        case 'colours': {
          const choice = control.choices.find((c) => c.word === value) || control.choices.find((c) => c.default);
          return choice.word;
        }
        case 'check':
          return value === undefined ? (control.default ? 'on' : 'off') : value;
        case 'spin':
        case 'slider': {
          const number = parseFloat(value);
          if (!Number.isFinite(number)) return control.default;
          return Math.min(control.high, Math.max(control.low, Math.round(number)));
        }
        case 'text':
          return value === undefined ? control.default : value;
        default:
          return value;
      }
    }

    // The query with one option's parameter replaced: none for the saver's
    // default, which needs none.
    change(control, value) {
      const names = new Set([control.option, 'no-' + control.option]);
      const params = parseQuery(this.pokona.settings()).filter(([name]) => !names.has(name));
      let param = null;
      switch (control.kind) {
        case 'choices':
        case 'colours': {
          const choice = control.choices.find((c) => c.word === value);
          if (choice && !choice.default) param = choice.param;
          break;
        }
        case 'check':
          if ((value === 'on') !== control.default) param = value === 'on' ? control.on : control.off;
          break;
        case 'spin':
        case 'slider':
        case 'text':
          if (String(value) !== String(control.default)) param = control.option + '=' + value;
          break;
      }
      if (param !== null) {
        const at = param.indexOf('=');
        const entry = at < 0 ? [param, null] : [param.slice(0, at), param.slice(at + 1)];
        // In the key table's order, as the page writes its query.
        const order = this.description.controls.map((c) => c.option);
        const rank = (name) => {
          const index = order.indexOf(name.replace(/^no-/, ''));
          return index < 0 ? order.length : index;
        };
        let insertAt = params.findIndex(([name]) => rank(name) > rank(entry[0]));
        if (insertAt < 0) insertAt = params.length;
        params.splice(insertAt, 0, entry);
      }
      this.apply(writeQuery(params));
    }

    apply(query) {
      this.pokona.applySettings(query);
      this.refresh();
      if (window.pokonaPictures) window.pokonaPictures.settingsChanged();
    }

    // A choice of the background that shows a picture ("絵").
    pictureParam() {
      for (const control of this.description.controls) {
        const choice = (control.choices || []).find((c) => c.picture);
        if (choice) return {control, choice};
      }
      return null;
    }

    // The background set to the picture, when it is not.
    choosePictureBackground() {
      const found = this.pictureParam();
      if (!found) return;
      if (this.values().get(found.control.option) !== found.choice.word) this.change(found.control, found.choice.word);
    }

    build() {
      const d = this.description;
      const close = element('button', {type: 'button', class: 'close', 'aria-label': TEXT.close}, TEXT.close);
      close.addEventListener('click', () => this.close());
      this.panel.append(element('h2', {}, element('span', {}, d.title), close));
      const sections = d.tabs.map((tab) => element('section', {}, element('h3', {}, tab)));
      for (const control of d.controls) {
        const row = this.buildControl(control);
        sections[control.tab].append(row);
      }
      for (const section of sections) if (section.children.length > 1) this.panel.append(section);
      this.panel.append(element('p', {class: 'hint'}, TEXT.keyHint));
    }

    buildControl(control) {
      const id = 'pokona-option-' + control.option;
      const row = element('div', {class: 'row', 'data-option': control.option});
      const entry = {row, control, show: () => {}};
      switch (control.kind) {
        case 'choices': {
          const group = element('div', {class: 'choices', role: 'radiogroup', 'aria-label': control.caption});
          const inputs = control.choices.map((choice) => {
            const input = element('input', {type: 'radio', name: id, value: choice.word});
            input.addEventListener('change', () => {
              if (input.checked) this.change(control, choice.word);
            });
            group.append(element('label', {}, input, choice.caption,
                                 choice.note ? element('span', {class: 'note'}, '（' + choice.note + '）') : null));
            return input;
          });
          row.append(element('span', {class: 'caption'}, control.caption), group);
          entry.show = (value) => inputs.forEach((input) => { input.checked = input.value === value; });
          break;
        }
        case 'colours': {
          const select = element('select', {id});
          for (const choice of control.choices) select.append(element('option', {value: choice.word}, choice.caption));
          const swatch = element('span', {class: 'swatch'});
          select.addEventListener('change', () => this.change(control, select.value));
          row.append(element('label', {class: 'caption', for: id}, control.caption), select, swatch);
          entry.show = (value) => {
            select.value = value;
            swatch.style.background = control.choices.find((c) => c.word === value).colour;
          };
          break;
        }
        case 'check': {
          const input = element('input', {type: 'checkbox', id});
          input.addEventListener('change', () => this.change(control, input.checked ? 'on' : 'off'));
          row.append(element('label', {}, input, ' ' + control.caption));
          entry.show = (value) => { input.checked = value === 'on'; };
          break;
        }
        case 'spin': {
          const input = element('input', {type: 'number', id, min: control.low, max: control.high, step: 1});
          input.addEventListener('change', () => {
            const number = parseInt(input.value, 10);
            if (!Number.isFinite(number)) return;
            this.change(control, Math.min(control.high, Math.max(control.low, number)));
          });
          row.append(element('label', {class: 'caption', for: id}, control.caption), input);
          entry.show = (value) => { input.value = value; };
          break;
        }
        case 'slider': {
          const input = element('input', {type: 'range', id, min: control.low, max: control.high, step: 1});
          const value = element('span', {class: 'value'});
          input.addEventListener('input', () => { value.textContent = input.value; });
          input.addEventListener('change', () => this.change(control, parseInt(input.value, 10)));
          row.append(element('label', {class: 'caption', for: id}, control.caption),
                     element('div', {class: 'ends'}, control.lowCaption || '', input, control.highCaption || '', value));
          entry.show = (shown) => {
            input.value = shown;
            value.textContent = shown;
          };
          break;
        }
        case 'text': {
          const input = element('input', {type: 'text', id});
          input.addEventListener('change', () => this.change(control, input.value));
          row.append(element('label', {class: 'caption', for: id}, control.caption), input);
          entry.show = (value) => { input.value = value; };
          break;
        }
        case 'picture': {
          const file = element('input', {type: 'file', id, class: 'file', accept: 'image/*,.bmp,.ico,.gif,.jpg,.jpeg,.png'});
          const choose = element('button', {type: 'button'}, control.caption);
          choose.addEventListener('click', () => file.click());
          const name = element('span', {class: 'picture-name'}, TEXT.noPicture);
          const message = element('div', {class: 'message', role: 'status'});
          file.addEventListener('change', () => {
            const chosen = file.files && file.files[0];
            file.value = '';
            if (chosen && window.pokonaPictures) window.pokonaPictures.choose(chosen);
          });
          row.append(element('div', {}, choose, name), file, message, element('div', {class: 'hint'}, TEXT.dropHint));
          this.pictureName = name;
          this.pictureMessage = message;
          this.pictureInput = file;
          break;
        }
      }
      this.controls.set(control.option, entry);
      return row;
    }

    // Every control shows the settings the scene runs with; a control whose
    // settings dialog button the current choices disable is greyed.
    refresh() {
      const values = this.values();
      for (const {row, control, show} of this.controls.values()) {
        show(values.get(control.option));
        const enabled = !control.enabledBy || control.enabledBy.words.includes(values.get(control.enabledBy.option));
        row.classList.toggle('disabled', !enabled);
        for (const input of row.querySelectorAll('input, select, button')) input.disabled = !enabled;
      }
    }

    // What pictures.js says about the picture: its name, or a refusal.
    pictureShown(name) {
      if (this.pictureName) this.pictureName.textContent = name || TEXT.noPicture;
      if (this.pictureMessage) this.pictureMessage.textContent = '';
    }

    pictureRefused(message) {
      if (this.pictureMessage) this.pictureMessage.textContent = message;
      this.open();
    }

    isOpen() {
      return !this.panel.hidden;
    }

    open() {
      if (this.isOpen()) return;
      this.refresh();
      this.panel.hidden = false;
      this.button.hidden = false;
      this.button.textContent = TEXT.close;
      clearTimeout(this.hideTimer);
    }

    close() {
      if (!this.isOpen()) return;
      this.panel.hidden = true;
      this.button.textContent = TEXT.open;
      this.showButtonForAWhile();
    }

    toggle() {
      if (this.isOpen()) this.close();
      else this.open();
    }

    showButtonForAWhile() {
      if (document.fullscreenElement) return;
      this.button.hidden = false;
      clearTimeout(this.hideTimer);
      this.hideTimer = setTimeout(() => {
        if (!this.isOpen() && !this.button.matches(':hover')) this.button.hidden = true;
      }, BUTTON_SHOWN_MS);
    }

    // The panel's input, taken before the page's own (which would make a
    // key or a click on the scene go full screen) only where it is the
    // panel's: in full screen every key and move is the saver's.
    listen() {
      const inside = (target) => target instanceof Node && (this.panel.contains(target) || this.button.contains(target));
      const typing = (target) => target instanceof Element && target.closest('input[type=text], input[type=number], select');
      window.addEventListener('keydown', (event) => {
        if (document.fullscreenElement) return;
        const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
        if (event.key === 'Escape' && this.isOpen()) {
          this.close();
        } else if (plain && (event.code === 'KeyS' || event.key === 's' || event.key === 'S') && !typing(event.target)) {
          if (!event.repeat) this.toggle();
        } else {
          return;
        }
        event.preventDefault();
        event.stopPropagation();
      }, true);
      window.addEventListener('pointermove', () => {
        if (!document.fullscreenElement) this.showButtonForAWhile();
      }, true);
      // A press outside the open panel closes it and does nothing else.
      window.addEventListener('pointerdown', (event) => {
        if (document.fullscreenElement || !this.isOpen() || inside(event.target)) return;
        this.close();
        this.swallowClick = true;
        event.stopPropagation();
      }, true);
      window.addEventListener('click', (event) => {
        if (!this.swallowClick) return;
        this.swallowClick = false;
        event.stopPropagation();
        event.preventDefault();
      }, true);
      document.addEventListener('fullscreenchange', () => {
        if (!document.fullscreenElement) return;
        this.close();
        this.button.hidden = true;
      });
    }
  }

  const description = globalThis.pokonaPanelDescription;
  if (!description) return;
  let panel = null;
  window.pokonaPanel = {
    attach(pokona) {
      panel = new SettingsPanel(description);
      panel.attach(pokona);
      window.pokonaPanel.panel = panel;
    },
  };
})();
