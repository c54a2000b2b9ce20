// The background picture in the page: a file chosen in the settings panel
// or dropped on the page is judged first by the core's header-first reader
// and its cap (pokona.checkPictureHeader, over the file's first bytes only,
// read as the core's NextHeaderRead says), so that a file whose header lies
// or claims a huge picture is refused at once and nothing decodes it; a file
// taken is decoded by the browser, turned upright as its Exif data says, and
// handed to the scene (pokona.showPicture). It is kept in IndexedDB, where
// the browser allows, and shown again on the next visit when the settings
// ask for a picture.
(function () {
  'use strict';

  const DATABASE = 'pokona';
  const STORE = 'pictures';
  const KEPT = 'background';
  // What the panel says of a file it refuses.
  const REFUSED = {
    'not-a-picture': 'この絵は読めません（BMP・JPEG・GIF・PNG・アイコンの絵を選んでください）',
    'too-large': 'この絵は大きすぎて表示できません',
    'cannot-decode': 'この絵は表示できません',
  };

  function openDatabase() {
    return new Promise((resolve, reject) => {
      if (typeof indexedDB === 'undefined') {
        reject(new Error('no IndexedDB'));
        return;
      }
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // One request on the store, its result once the transaction is done.
  async function withStore(mode, use) {
    const database = await openDatabase();
    try {
      return await new Promise((resolve, reject) => {
        const transaction = database.transaction(STORE, mode);
        const request = use(transaction.objectStore(STORE));
        transaction.oncomplete = () => resolve(request.result);
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error);
      });
    } finally {
      database.close();
    }
  }

  class Pictures {
    constructor() {
      this.pokona = null;
      this.panel = null;
      this.choosing = 0;
      this.shown = false;
    }

    attach(pokona, panel) {
      this.pokona = pokona;
      this.panel = panel;
      // A file dropped anywhere on the page is chosen as the picture.
      window.addEventListener('dragover', (event) => {
        if (event.dataTransfer && Array.from(event.dataTransfer.types || []).includes('Files')) event.preventDefault();
      });
      window.addEventListener('drop', (event) => {
        const file = event.dataTransfer && event.dataTransfer.files && event.dataTransfer.files[0];
        if (!file) return;
        event.preventDefault();
        this.choose(file);
      });
      if (pokona.pictureWanted()) this.showKept();
    }

    // The core's judgement of the file's header: its first bytes only, read
    // again from the start with as many more as the core asks for, until it
    // says yes or no.
    async judge(file) {
      let bytes = new Uint8Array(0);
      for (;;) {
        const verdict = this.pokona.checkPictureHeader(bytes, file.size);
        if (verdict.reason !== 'need-more-bytes') return verdict;
        const wanted = Math.min(file.size, verdict.bytesNeeded);
        if (!(wanted > bytes.length)) return {ok: false, reason: 'not-a-picture'};
        bytes = new Uint8Array(await file.slice(0, wanted).arrayBuffer());
      }
    }

    // Judged, decoded upright and shown; null when it is refused (the
    // reason's message in the panel).
    async show(file) {
      const verdict = await this.judge(file);
      if (!verdict.ok) {
        this.refuse(verdict.reason);
        return null;
      }
      let bitmap;
      try {
        bitmap = await createImageBitmap(file, {imageOrientation: 'from-image'});
      } catch (e) {
        this.refuse('cannot-decode');
        return null;
      }
      this.pokona.showPicture(bitmap);
      this.shown = true;
      if (this.panel) this.panel.pictureShown(file.name);
      return bitmap;
    }

    refuse(reason) {
      if (this.panel) this.panel.pictureRefused(REFUSED[reason] || REFUSED['not-a-picture']);
    }

    // A file the user chose: shown over a picture background (which it
    // asks for), and kept for the next visit.
    async choose(file) {
      const turn = ++this.choosing;
      const bitmap = await this.show(file);
      if (!bitmap || turn !== this.choosing) return;
      if (this.panel) this.panel.choosePictureBackground();
      try {
        await withStore('readwrite', (store) => store.put({name: file.name, file}, KEPT));
      } catch (e) {
        // Not kept (a browser that keeps nothing for the page): it shows until the page closes.
      }
    }

    // The settings changed: a picture background that has none yet takes
    // the one kept at the last visit.
    settingsChanged() {
      if (!this.shown && this.pokona.pictureWanted()) this.showKept();
    }

    // The picture kept at the last visit, judged and shown again.
    async showKept() {
      const turn = this.choosing;
      let kept;
      try {
        kept = await withStore('readonly', (store) => store.get(KEPT));
      } catch (e) {
        return;
      }
      // Nothing kept, or a file chosen meanwhile.
      if (!kept || !kept.file || turn !== this.choosing) return;
      const file = kept.file instanceof File ? kept.file : new File([kept.file], kept.name || '');
      await this.show(file);
    }
  }

  window.pokonaPictures = new Pictures();
})();
