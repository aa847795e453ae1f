<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>&#24215;&#38138;&#25307;&#29260;&#32972;&#26223;&#21160;&#30011;</title>
<script>
// A click marks a material: the page text then holds its address between "{{{" and "}}}".
function pick(path) {
  document.getElementById("choice").innerText = "{{{" + "http://" + location.host + path + "}}}";
}
</script>
</head>
<body style="font-size:12px">
<p>&#24215;&#38138;&#25307;&#29260;&#32972;&#26223;&#21160;&#30011;&#65306;&#28857;&#20987;&#32032;&#26448;&#21517;&#31216;&#36873;&#25321;&#32032;&#26448;&#65292;&#28982;&#21518;&#25353;&#8220;&#30830;&#23450;&#8221;&#25353;&#38062;&#12290;</p>
<table border="1" cellpadding="4">
<tr><td><a href="#" onclick="pick('/sc01/pic/snow_950x150.gif');return false;">&#39128;&#38634;</a></td><td>/sc01/pic/snow_950x150.gif</td></tr>
<tr><td><a href="#" onclick="pick('/sc01/pic/rain_950x150.gif');return false;">&#32454;&#38632;</a></td><td>/sc01/pic/rain_950x150.gif</td></tr>
</table>
<p>&#24050;&#36873;&#25321;&#65306;<span id="choice">[[[]]]</span></p>
</body>
</html>
