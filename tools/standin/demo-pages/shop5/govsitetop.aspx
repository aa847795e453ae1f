<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kestrune</title>
<style>body{margin:0;overflow:hidden;font-family:sans-serif;background:linear-gradient(90deg,#2b6a3f,#5fb36f);color:#fff;height:72px;display:flex;align-items:center}
.logo{font-size:24px;font-weight:bold;margin:0 24px 0 28px}.note{font-size:13px;opacity:.9}</style></head>
<body><div class="logo">网店装修</div><div class="note" id="note">演示页：装修窗口顶部横幅</div>
<script>var q=new URLSearchParams(location.search);if(q.get('k3'))document.getElementById('note').textContent='演示页：装修窗口顶部横幅 · 版本 '+q.get('k3');</script>
</body></html>
