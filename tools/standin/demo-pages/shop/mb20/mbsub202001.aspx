<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>&#36141;&#20080;&#39035;&#30693;&#27169;&#26495;</title>
<script>
// A click marks a sub-template: the page text then holds it between "{{{" and "}}}" as an escaped
// Template table (field 0 a number, field 1 the HTML).
function esc(s) {
  return s.split("<").join("&x_;").split(">").join("&d_;");
}
function pick(n, html) {
  document.getElementById("choice").innerText = "{{{" + n + "{/F}" + esc(html) + "{/F}{//R}Template{///T}}}}";
}
</script>
</head>
<body style="font-size:12px">
<p>&#36141;&#20080;&#39035;&#30693;&#27169;&#26495;</p>
<table border="1" cellpadding="4">
<tr><td><a href="#" onclick="pick('201', '<div style=&quot;border:1px solid #c00;padding:8px&quot;><h3>Kestrune 201</h3><p>&#27426;&#36814;&#20809;&#20020;</p></div>');return false;">201</a></td></tr>
<tr><td><a href="#" onclick="pick('202', '<table width=&quot;100%&quot;><tr><td>Kestrune 202</td></tr></table>');return false;">202</a></td></tr>
</table>
<p><span id="choice">[[[]]]</span></p>
</body>
</html>
