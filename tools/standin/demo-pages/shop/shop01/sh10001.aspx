<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>&#24215;&#38138;&#39318;&#39029;&#27169;&#26495;</title>
<script>
// A click on a template's link marks it: the page text then holds its number between "{{{" and "}}}".
function pick(n) {
  document.getElementById("choice").innerText = "{{{" + n + "}}}";
}
</script>
</head>
<body style="font-size:12px">
<p>Kestrune &#24215;&#38138;&#39318;&#39029;&#35013;&#20462;&#27169;&#26495;&#65306;&#28857;&#20987;&#27169;&#26495;&#30340;&#8220;&#36873;&#25321;&#8221;&#65292;&#28982;&#21518;&#25353;&#8220;&#35843;&#29992;&#36873;&#25321;&#30340;&#27169;&#26495;&#8221;&#25353;&#38062;&#12290;</p>
<table border="1" cellpadding="4">
<tr><td style="width:180px;height:90px;background:#3a6ea5;color:#fff;text-align:center">&#28165;&#26032;&#34013;&#35843;&#39318;&#39029;</td><td>&#27169;&#26495;&#32534;&#21495;&#65306;1001<br><a href="#" onclick="pick('1001');return false;">&#36873;&#25321;</a></td></tr>
<tr><td style="width:180px;height:90px;background:#9fc5e8;color:#123;text-align:center">&#28165;&#26032;&#34013;&#35843;&#39318;&#39029;&#65288;&#25307;&#29260;&#12289;&#36718;&#25773;&#12289;&#23453;&#36125;&#65289;</td><td>&#27169;&#26495;&#32534;&#21495;&#65306;1002<br><a href="#" onclick="pick('1002');return false;">&#36873;&#25321;</a></td></tr>
</table>
<p>&#24050;&#36873;&#25321;&#65306;<span id="choice">[[[]]]</span></p>
</body>
</html>
