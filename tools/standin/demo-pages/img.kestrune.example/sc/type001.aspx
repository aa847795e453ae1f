<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>&#23453;&#36125;&#20998;&#31867;&#32972;&#26223;&#22270;</title>
<script>
// A click on "select" marks a background: the page text then holds its fourteen values (file,
// width, height, effect, font, size, style, colour, background colour, underline, strikethrough,
// top and left margin, text) between "{{{" and "}}}".
function pick(values) {
  document.getElementById("choice").innerText = "{{{" + values + "}}}";
}
</script>
</head>
<body style="font-size:12px;margin:4px">
<p>&#21333;&#20987;&#22270;&#29255;&#19979;&#30340;&#8220;&#36873;&#25321;&#8221;&#36873;&#25321;&#32972;&#26223;&#22270;&#65292;&#28982;&#21518;&#25353;&#8220;&lt;&lt; &#35843;&#20837;&#32972;&#26223;&#22270;&#8221;&#25353;&#38062;&#12290;</p>
<table border="0" cellpadding="4">
<tr><td align="center"><img src="/sc/type/bg1.jpg" alt="bg1.jpg" /><br /><a href="#" id="pick1" onclick="pick('bg1.jpg,160,50,2,\u5b8b\u4f53,24,\u7c97\u4f53,ffffff,ff6600,0,0,12,20,\u7537\u978b');return false;">&#36873;&#25321;</a></td></tr>
<tr><td align="center"><img src="/sc/type/bg2.jpg" alt="bg2.jpg" /><br /><a href="#" id="pick2" onclick="pick('bg2.jpg,200,60,1,\u9ed1\u4f53,28,\u5e38\u89c4,FFFF00,333333,1,0,15,30,\u5973\u88c5');return false;">&#36873;&#25321;</a></td></tr>
<tr><td align="center"><img src="/sc/type/bg3.jpg" alt="bg3.jpg" /><br /><a href="#" id="pick3" onclick="pick('bg3.jpg,365,100,0,\u5b8b\u4f53,36,\u7c97\u659c\u4f53,FFFFFF,,0,0,30,40,\u65b0\u54c1\u4e0a\u5e02');return false;">&#36873;&#25321;</a></td></tr>
</table>
<p>&#24050;&#36873;&#25321;&#65306;<span id="choice">[[[]]]</span></p>
</body>
</html>
