// The page's side of the game's services: the clipboard, new tabs, a message, the network status and
// the share sheet (navigator.share with the picture where the browser has it, else a download of the
// picture and the text on the clipboard). Each needs the player's gesture, which the game's call is
// made within.
var VKWeb = VKWeb || {};
VKWeb.share = (function () {
  'use strict';
  function clipboard(text) {
    try { if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () { }); } catch (e) { }
  }
  function download(file) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  }
  function shareNow(text, picture) {
    let file = null;
    try {
      if (picture) {
        const bytes = FS.readFile(picture);
        file = new File([bytes], picture.split('/').pop(), { type: 'image/png' });
      }
    } catch (e) { file = null; }
    const withPicture = file ? { files: [file], text: text } : { text: text };
    if (navigator.share && (!navigator.canShare || navigator.canShare(withPicture))) {
      navigator.share(withPicture).catch(function () { });
      return;
    }
    // No share sheet: the picture is downloaded and the text is on the clipboard.
    if (file) download(file);
    clipboard(text);
  }
  return {
    clipboard: clipboard,
    openUrl: function (url) { window.open(url, '_blank', 'noopener'); },
    message: function (text) { window.alert(text); },
    online: function () { return navigator.onLine; },
    // The picture may still be on its way to its file (it is encoded while the page has time): the share
    // waits for it, well within the player's gesture.
    share: function (text, picture) {
      if (picture) VKWeb.drawing.whenWritten(picture, function () { shareNow(text, picture); });
      else shareNow(text, picture);
    },
  };
})();
