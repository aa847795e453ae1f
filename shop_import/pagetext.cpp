/*
 * Builds the page text the import reads by running a script in the browser control that rebuilds
 * the HTML element's markup itself. pageTextScript holds the script, and readPageText runs it
 * through evaluate and converts the answer to a string.
 */
#include "shop_import/pagetext.h"

#include "platform/gui/browser.h"

namespace shop_import {

QString pageTextScript()
{
    // Text inside SCRIPT, STYLE, TEXTAREA, XMP or NOSCRIPT is copied raw, and other text has &, <
    // and > escaped. Comments are kept and other node kinds dropped. A value matching the pattern
    // stays bare (ID=main), while class="a b" or an empty value is quoted. Only the first HTML
    // element found is serialised.
    return QStringLiteral(R"JS((function () {
  var voids = {AREA:1, BASE:1, BR:1, COL:1, EMBED:1, HR:1, IMG:1, INPUT:1, LINK:1, META:1, PARAM:1, SOURCE:1, TRACK:1, WBR:1};
  var raw = {SCRIPT:1, STYLE:1, TEXTAREA:1, XMP:1, NOSCRIPT:1};
  function esc(t) { return t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;'); }
  function attrs(el) {
    var s = '';
    for (var i = 0; i < el.attributes.length; i++) {
      var a = el.attributes[i], v = a.value;
      s += ' ' + a.name + '=' + (/^[A-Za-z0-9_.\-]+$/.test(v) ? v : '"' + v.replace(/&/g, '&amp;').replace(/"/g, '&quot;') + '"');
    }
    return s;
  }
  function ser(n) {
    if (n.nodeType === 3) return (n.parentNode && raw[n.parentNode.nodeName.toUpperCase()]) ? n.data : esc(n.data);
    if (n.nodeType === 8) return '<!--' + n.data + '-->';
    if (n.nodeType !== 1) return '';
    var t = n.nodeName.toUpperCase();
    var s = '<' + t + attrs(n) + '>';
    if (voids[t]) return s;
    for (var c = n.firstChild; c; c = c.nextSibling) s += ser(c);
    return s + '</' + t + '>';
  }
  var all = document.all || document.getElementsByTagName('*');
  for (var i = 0; i < all.length; i++)
    if (all[i].nodeName.toUpperCase() === 'HTML') return ser(all[i]);
  return '';
})())JS");
}

QString readPageText(platform::WebBrowser &browser) { return browser.evaluate(pageTextScript()).toString(); }

} // namespace shop_import
